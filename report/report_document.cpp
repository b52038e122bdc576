/*
 * Turns a run into an ordered list of blocks by passing one DocumentBuilder from helper to helper,
 * so the order of the calls is the order on the page. Some helpers append blocks themselves, while
 * others only fill a ReportTable that the caller appends. Results that a pass may lack arrive as
 * optionals, and a missing one becomes a dash or an empty table, so the reader sees that it was
 * not computed. Pictures are never copied in: a block holds an index into the caller's list, which
 * must keep its order until the document is written.
 */
#include "report/report_document.h"

#include <QLocale>
#include <algorithm>

#include "core/fit/pass_texts.h"
#include "core/number_text.h"
#include "core/run_texts.h"
#include "core/settings.h"

namespace {

// The printed report shows its statistics to a readable precision.
constexpr StatPrecision kShown = StatPrecision::Readable;

// Each row must have three texts, since three columns are declared whatever the rows hold. With no
// rows the table still has its three columns.
ReportTable NumberRows(const TextRows& rows) {
    ReportTable t;
    t.numeric = {true, true, true};
    for (const auto& row : rows) {
        t.rows << CellTexts(row);
    }
    return t;
}

void Matrix(DocumentBuilder& out, const QString& title, const std::optional<Matrix3>& m,
            const NumberFormat& f) {
    out.Heading(3, title);
    if (m) {
        out.Table(NumberRows(MatrixRows(*m, f)));
    } else {
        out.Paragraph({}, DashCell());
    }
}

}  // namespace

QString DashCell() {
    return QStringLiteral("—");
}

// Gives exactly one cell per text, so a row keeps its width: {"1", ""} becomes {"1", "—"}.
QStringList CellTexts(const QStringList& texts) {
    QStringList cells;
    for (const QString& text : texts) {
        cells << (text.isEmpty() ? DashCell() : text);
    }
    return cells;
}

void OpenDocument(DocumentBuilder& out, const QString& title, const ReportHeader& header) {
    out.Heading(1, title);
    out.Paragraph(ProgramLabel(), ProgramName());
    if (!header.version.isEmpty()) {
        out.Paragraph(VersionLabel(), header.version);
    }
    // The date follows the report's locale, not the system's, so it is in the same language
    // wherever the report is made.
    out.Paragraph(DateTitle(),
                  QLocale(ReportLocaleName()).toString(header.when, QLocale::LongFormat));
}

ReportTable SettingsReportTable(const RunSettings& settings, const NumberFormat& f) {
    return SettingsReportTable(settings, f, ReportedSettingRows(settings));
}

ReportTable SettingsReportTable(const RunSettings& settings, const NumberFormat& f,
                                const std::vector<const SettingRow*>& listedRows) {
    const std::vector<const SettingRow*> changed = ChangedSettingRows(settings);
    // Depends on the changed settings as a whole, not on the listed ones. It is fixed before the
    // loop so that the header and every row get the same number of columns.
    const bool marks = !changed.empty();
    ReportTable t;
    t.header = {SettingNameTitle(), SettingValueTitle()};
    t.numeric = {false, false};
    if (marks) {
        t.header << SettingChangedTitle();
        t.numeric << false;
    }
    for (const SettingRow* listed : listedRows) {
        const SettingRow& row = *listed;
        t.rows << QStringList{SettingCaption(row), SettingShownValue(row, settings, f)};
        if (marks) {
            // Rows are compared by address, so a listed pointer must refer to the very SettingRow
            // object that ChangedSettingRows() returns; an equal copy would not match.
            const bool isChanged = std::find(changed.begin(), changed.end(), &row) != changed.end();
            t.rows.last() << (isChanged ? ChangedSettingMark() : QString());
        }
    }
    return t;
}

namespace {

ReportTable SamplesTable(const PassRecord& pass, const NumberFormat& f) {
    ReportTable t;
    // The table's columns with t after the row number.
    t.header = SampleHeaders();
    // The header and the cells of each row must both take t at index 1, or the titles shift
    // against the numbers. The loop below runs after this insertion so that t also gets its entry
    // in `numeric`.
    t.header.insert(1, QStringLiteral("t"));
    for (int c = 0; c < t.header.size(); ++c) {
        t.numeric << true;
    }
    for (const Sample& s : pass.samples) {
        QStringList cells = SampleRowTexts(s);
        cells.insert(1, NumberToText(s.t, f));
        t.rows << CellTexts(cells);
    }
    return t;
}

// One paragraph in each case: a dash when there is no determinant, the error alone when it has
// one, otherwise the value and verdict, with a note when the value is not shown in its box.
void Determinant(DocumentBuilder& out, const std::optional<ReportedDeterminant>& det) {
    if (!det) {
        out.Paragraph(DeterminantTitle(), DashCell());
    } else if (!det->error.isEmpty()) {
        out.Paragraph(DeterminantTitle(), det->error);
    } else {
        out.Paragraph(DeterminantTitle(), det->text + QStringLiteral(", ") + det->verdict,
                      det->shownInBox ? QString() : DeterminantForReportNote());
    }
}

// The statistics table and X* with its standard error, or a dash for a pass
// without them.
void Stats(DocumentBuilder& out, const ReportedFit& fit, const NumberFormat& f) {
    out.Heading(3, StatsTitle());
    // Both are needed: the table comes from the statistics, while the closing X* line joins the
    // edit's text with the standard error.
    if (!fit.stats || !fit.edits) {
        out.Paragraph({}, DashCell());
        return;
    }
    ReportTable t;
    t.numeric = {false, true};
    for (const auto& row : StatsRows(*fit.stats, f, kShown)) {
        t.rows << CellTexts(row);
    }
    // The row of the mark "ненадёжно", last.
    t.marked = QList<bool>(t.rows.size(), false);
    // Needs at least one row, and the reliability row must stay last in StatsRows(), or the mark
    // lands on another line.
    t.marked.last() = !fit.stats->reliable;
    out.Table(std::move(t));
    out.Paragraph(
        {}, ValueWithError(CoefficientNames()[3], (*fit.edits)[3], fit.stats->xStarSe, f, kShown));
}

// A row per pass: its number, X* as its edit box shows it, and its statistics;
// dashes for a pass without them. The row of an unreliable fit is marked.
ReportTable SummaryTable(const RunRecord& run) {
    ReportTable t;
    t.header = SummaryHeaders();
    t.numeric = {true, true, true, true, true, true, false};
    const NumberFormat& f = run.format;
    for (size_t p = 0; p < run.passes.size(); ++p) {
        const PassRecord& pass = run.passes[p];
        // A pass that was not fitted gets an empty ReportedFit and so takes the branch for missing
        // statistics below.
        const ReportedFit fit = pass.fitted ? ReportFit(pass.fit, f) : ReportedFit{};
        QStringList row{QString::number(p + 1)};
        const FitStats* stats = fit.stats && fit.edits ? &*fit.stats : nullptr;
        if (stats == nullptr) {
            // X* is still shown when the edits exist without statistics. Five empty texts follow
            // it, so the row has seven cells, like the other branch and `numeric`.
            row << (fit.edits ? (*fit.edits)[3] : QString()) << QString() << QString() << QString()
                << QString() << QString();
        } else {
            row << (*fit.edits)[3] << ReadableStatText(stats->xStarSe, f)
                << ReadableStatText(stats->trackingError, f) << ReadableStatText(stats->r2, f)
                << ReadableStatText(stats->condition, f) << ReliableMark(stats->reliable);
        }
        t.rows << CellTexts(row);
        // A pass without statistics is left unmarked, so its dashes are not taken for an
        // unreliable fit. One entry is added per row, which keeps `marked` in step with `rows`.
        t.marked << (stats != nullptr && !stats->reliable);
    }
    return t;
}

void Pass(DocumentBuilder& out, int number, const PassRecord& pass, const NumberFormat& f) {
    out.Heading(2, PassTitle(number));
    out.Heading(3, SamplesTitle());
    out.Table(SamplesTable(pass, f));
    // Without a fit, the section of the pass ends with its samples.
    if (!pass.fitted) {
        return;
    }
    const ReportedFit fit = ReportFit(pass.fit, f);
    Matrix(out, MatrMTitle(), fit.matrM, f);
    Matrix(out, ObratMTitle(), fit.obratM, f);
    Determinant(out, fit.determinant);
    out.Heading(3, CheckTitle());
    // A missing check leaves a table without rows, whereas missing edits below give a row of four
    // dashes.
    out.Table(NumberRows(fit.check.value_or(TextRows{})));
    ReportTable edits;
    edits.header = CellTexts(CoefficientNames());
    edits.numeric = {true, true, true, true};
    edits.rows << CellTexts(fit.edits.value_or(std::array<QString, 4>{}));
    out.Table(std::move(edits));
    Stats(out, fit, f);
    // The error comes after the results, so a fit that stopped partway still shows what it had
    // computed.
    if (!fit.error.isEmpty()) {
        out.Paragraph(ErrorTitle(), fit.error);
    }
}

}  // namespace

void ProtocolHead(DocumentBuilder& out, const RunSettings& settings) {
    // Who handed it in, and the task.
    out.Paragraph(StudentLabel(), CellTexts({settings.student}).front());
    out.Paragraph(GroupLabel(), CellTexts({settings.group}).front());
    // Variant 0 stands for no variant.
    out.Paragraph(VariantLabel(), settings.variant != 0 ? VariantText(settings) : DashCell());
}

ReportDocument RunReportDocument(const RunRecord& run, const ReportHeader& header,
                                 const QList<ReportPicture>& pictures) {
    DocumentBuilder out;
    OpenDocument(out, DocumentTitle(), header);
    const bool labWork = IsLabWork(run.settings);
    if (labWork) {
        ProtocolHead(out, run.settings);
    }

    out.Heading(2, SettingsTitle());
    out.Table(SettingsReportTable(run.settings, run.format));

    out.Heading(2, SummaryTitle());
    out.Table(SummaryTable(run));
    // The pictures are gone through twice, here for the summary's and later for the rest, and i
    // stays the position in the full list. With a summary plot at 0 and two charts after it, this
    // loop places 0 and the later one places 1 and 2.
    for (int i = 0; i < pictures.size(); ++i) {
        if (pictures[i].summary) {
            out.Picture(i, pictures[i].caption);
        }
    }

    out.Heading(2, EndingTitle());
    out.Paragraph({}, RunEndingText(run.ending, run.stopped));

    for (size_t p = 0; p < run.passes.size(); ++p) {
        Pass(out, static_cast<int>(p) + 1, run.passes[p], run.format);
    }

    out.Heading(2, ChartsTitle());
    for (int i = 0; i < pictures.size(); ++i) {
        if (!pictures[i].summary) {
            out.Picture(i, pictures[i].caption);
        }
    }
    if (labWork) {
        out.Heading(2, ConclusionsTitle());
        out.Lines(kConclusionLines);
    }
    // Done() moves the blocks out of the builder, so it must be the last call. The document's
    // `data` is left empty here.
    return out.Done(DocumentTitle());
}
