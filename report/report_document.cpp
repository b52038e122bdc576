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

// What a cell shows when it has no text.
QString Dash() {
    return QStringLiteral("—");
}

QStringList Cells(const QStringList& texts) {
    QStringList cells;
    for (const QString& text : texts) {
        cells << (text.isEmpty() ? Dash() : text);
    }
    return cells;
}

template <size_t N>
QStringList Cells(const std::array<QString, N>& texts) {
    return Cells(QStringList(texts.begin(), texts.end()));
}

class Builder {
  public:
    void Heading(int level, const QString& text) {
        ReportBlock& b = Add(ReportBlock::Kind::Heading);
        b.level = level;
        b.text = text;
    }
    void Paragraph(const QString& label, const QString& text, const QString& note = {}) {
        ReportBlock& b = Add(ReportBlock::Kind::Paragraph);
        b.label = label;
        b.text = text;
        b.note = note;
    }
    void Table(ReportTable table) { Add(ReportBlock::Kind::Table).table = std::move(table); }
    void Lines(int count) { Add(ReportBlock::Kind::Lines).lines = count; }
    void Picture(int index, const QString& caption) {
        ReportBlock& b = Add(ReportBlock::Kind::Picture);
        b.picture = index;
        b.text = caption;
    }
    ReportDocument Done(const QString& title) { return {title, std::move(blocks_), {}}; }

  private:
    ReportBlock& Add(ReportBlock::Kind kind) {
        blocks_.append(ReportBlock{});
        blocks_.last().kind = kind;
        return blocks_.last();
    }
    QList<ReportBlock> blocks_;
};

ReportTable NumberRows(const TextRows& rows) {
    ReportTable t;
    t.numeric = {true, true, true};
    for (const auto& row : rows) {
        t.rows << Cells(row);
    }
    return t;
}

void Matrix(Builder& out, const QString& title, const std::optional<Matrix3>& m,
            const NumberFormat& f) {
    out.Heading(3, title);
    if (m) {
        out.Table(NumberRows(MatrixRows(*m, f)));
    } else {
        out.Paragraph({}, Dash());
    }
}

}  // namespace

ReportTable SettingsReportTable(const RunSettings& settings, const NumberFormat& f) {
    const std::vector<const SettingRow*> changed = ChangedSettingRows(settings);
    const bool marks = !changed.empty();
    ReportTable t;
    t.header = {SettingNameTitle(), SettingValueTitle()};
    t.numeric = {false, false};
    if (marks) {
        t.header << SettingChangedTitle();
        t.numeric << false;
    }
    for (const SettingRow* listed : ReportedSettingRows(settings)) {
        const SettingRow& row = *listed;
        t.rows << QStringList{SettingCaption(row), SettingShownValue(row, settings, f)};
        if (marks) {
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
    t.header.insert(1, QStringLiteral("t"));
    for (int c = 0; c < t.header.size(); ++c) {
        t.numeric << true;
    }
    for (const Sample& s : pass.samples) {
        QStringList cells = SampleRowTexts(s);
        cells.insert(1, NumberToText(s.t, f));
        t.rows << Cells(cells);
    }
    return t;
}

void Determinant(Builder& out, const std::optional<ReportedDeterminant>& det) {
    if (!det) {
        out.Paragraph(DeterminantTitle(), Dash());
    } else if (!det->error.isEmpty()) {
        out.Paragraph(DeterminantTitle(), det->error);
    } else {
        out.Paragraph(DeterminantTitle(), det->text + QStringLiteral(", ") + det->verdict,
                      det->shownInBox ? QString() : DeterminantForReportNote());
    }
}

// The statistics table and X* with its standard error, or a dash for a pass
// without them.
void Stats(Builder& out, const ReportedFit& fit, const NumberFormat& f) {
    out.Heading(3, StatsTitle());
    if (!fit.stats || !fit.edits) {
        out.Paragraph({}, Dash());
        return;
    }
    ReportTable t;
    t.numeric = {false, true};
    for (const auto& row : StatsRows(*fit.stats, f, kShown)) {
        t.rows << Cells(row);
    }
    // The row of the mark "ненадёжно", last.
    t.marked = QList<bool>(t.rows.size(), false);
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
        const ReportedFit fit = pass.fitted ? ReportFit(pass.fit, f) : ReportedFit{};
        QStringList row{QString::number(p + 1)};
        const FitStats* stats = fit.stats && fit.edits ? &*fit.stats : nullptr;
        if (stats == nullptr) {
            row << (fit.edits ? (*fit.edits)[3] : QString()) << QString() << QString() << QString()
                << QString() << QString();
        } else {
            row << (*fit.edits)[3] << ReadableStatText(stats->xStarSe, f)
                << ReadableStatText(stats->trackingError, f) << ReadableStatText(stats->r2, f)
                << ReadableStatText(stats->condition, f) << ReliableMark(stats->reliable);
        }
        t.rows << Cells(row);
        t.marked << (stats != nullptr && !stats->reliable);
    }
    return t;
}

void Pass(Builder& out, int number, const PassRecord& pass, const NumberFormat& f) {
    out.Heading(2, PassTitle(number));
    out.Heading(3, SamplesTitle());
    out.Table(SamplesTable(pass, f));
    if (!pass.fitted) {
        return;
    }
    const ReportedFit fit = ReportFit(pass.fit, f);
    Matrix(out, MatrMTitle(), fit.matrM, f);
    Matrix(out, ObratMTitle(), fit.obratM, f);
    Determinant(out, fit.determinant);
    out.Heading(3, CheckTitle());
    out.Table(NumberRows(fit.check.value_or(TextRows{})));
    ReportTable edits;
    edits.header = Cells(CoefficientNames());
    edits.numeric = {true, true, true, true};
    edits.rows << Cells(fit.edits.value_or(std::array<QString, 4>{}));
    out.Table(std::move(edits));
    Stats(out, fit, f);
    if (!fit.error.isEmpty()) {
        out.Paragraph(ErrorTitle(), fit.error);
    }
}

}  // namespace

ReportDocument RunReportDocument(const RunRecord& run, const ReportHeader& header,
                                 const QList<ReportPicture>& pictures) {
    Builder out;
    out.Heading(1, DocumentTitle());
    out.Paragraph(ProgramLabel(), ProgramName());
    if (!header.version.isEmpty()) {
        out.Paragraph(VersionLabel(), header.version);
    }
    out.Paragraph(DateTitle(),
                  QLocale(ReportLocaleName()).toString(header.when, QLocale::LongFormat));
    const bool labWork = IsLabWork(run.settings);
    if (labWork) {
        // The protocol's head: who handed it in, and the task.
        out.Paragraph(StudentLabel(), Cells(QStringList{run.settings.student}).front());
        out.Paragraph(GroupLabel(), Cells(QStringList{run.settings.group}).front());
        out.Paragraph(VariantLabel(),
                      run.settings.variant != 0 ? VariantText(run.settings) : Dash());
    }

    out.Heading(2, SettingsTitle());
    out.Table(SettingsReportTable(run.settings, run.format));

    out.Heading(2, SummaryTitle());
    out.Table(SummaryTable(run));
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
    return out.Done(DocumentTitle());
}
