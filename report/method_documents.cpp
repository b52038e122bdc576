/*
 * Assembles the printable documents for a perturbation run and for the comparison of the fit
 * method with the perturbation method. Both go through a DocumentBuilder, where the order of calls
 * is the order on paper: OpenDocument first, then headings with their tables and paragraphs, and
 * Done last with the same title. The perturbation samples table, the theory table and the charts
 * section are shared by the two. In the comparison, tracks and figures are looked up by kFitMethod
 * and kPerturbationMethod, and numbers are shown in the perturbation record's format.
 */
#include "report/method_documents.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/perturbation/theory.h"
#include "core/plant.h"
#include "core/run_texts.h"
#include "core/settings.h"
#include "report/comparison_report.h"

namespace {

// The context of these reports' own texts in the catalogues: Russian sources.
struct MethodDocumentTexts {
    Q_DECLARE_TR_FUNCTIONS(MethodDocumentTexts)
};

QString SamplesOfTitle(const QString& method) {
    return MethodDocumentTexts::tr("Отсчёты метода «%1»").arg(method);
}

QString MethodLabel(const QString& method) {
    return MethodDocumentTexts::tr("Метод «%1»:").arg(method);
}

QString FiguresTitle() {
    return MethodDocumentTexts::tr("Показатели методов");
}

QString FigureColumnTitle() {
    return MethodDocumentTexts::tr("Показатель");
}

QString EndingRowTitle() {
    return MethodDocumentTexts::tr("Окончание");
}

// How a method's run ended, in a word or two for the table of figures; the
// error's own text stands under "Окончание прогона".
QString ShortEnding(bool error, bool stopped) {
    // An error takes precedence: a run flagged both as failed and as stopped is shown as an error.
    if (error) {
        return MethodDocumentTexts::tr("ошибка");
    }
    return stopped ? MethodDocumentTexts::tr("остановлен")
                   : MethodDocumentTexts::tr("предел времени");
}

QString LastSampleNote(double t, const NumberFormat& f) {
    return MethodDocumentTexts::tr("последний отсчёт при t = %1").arg(NumberToText(t, f));
}

// Reuses the first title of the run summary so that the pass column is named alike in both;
// value(0) yields an empty text if that list is empty, where operator[] would be out of range.
QString PassColumnTitle() {
    return SummaryHeaders().value(0);
}

QString EstimateColumnTitle() {
    return MethodDocumentTexts::tr("x*");
}

// An absent value becomes an empty text, not a zero, so a figure that is not defined cannot be
// taken for a measured 0.
QString Optional(const std::optional<double>& v, const NumberFormat& f) {
    return v ? NumberToText(*v, f) : QString();
}

ReportTable NumberTable(const QStringList& header) {
    ReportTable t;
    t.header = header;
    // One flag per title keeps the flags as long as the header whatever columns are passed in.
    t.numeric = QList<bool>(header.size(), true);
    return t;
}

ReportTable PerturbationSamplesTable(const PerturbationRecord& record) {
    const NumberFormat& f = record.format;
    ReportTable t = NumberTable(PerturbationHeaders());
    t.rows.reserve(static_cast<qsizetype>(record.samples.size()));
    // The cells follow the order of PerturbationHeaders: t, x, x̂, q, η, ξ, x_opt. Only the last
    // may be absent.
    for (const PerturbationSample& s : record.samples) {
        t.rows << CellTexts(QStringList{NumberToText(s.t, f), NumberToText(s.x, f),
                                        NumberToText(s.xHat, f), NumberToText(s.q, f),
                                        NumberToText(s.eta, f), NumberToText(s.xi, f),
                                        Optional(s.xOpt, f)});
    }
    return t;
}

// The fit method's samples with the estimate of the top in force at each, as
// the comparison's figures see them.
ReportTable FitSamplesTable(const ComparisonRecord& c, const NumberFormat& f) {
    const QStringList names = PerturbationHeaders();  // t, x, x̂, q, η, ξ, x_opt
    // Titles are picked by position: 0, 1, 3 and 6 are t, x, q and x_opt, while x̂, η and ξ are
    // left out because the fit method's samples have none. Reordering PerturbationHeaders would
    // put wrong titles here without any error.
    ReportTable t = NumberTable(
        {PassColumnTitle(), names[0], names[1], EstimateColumnTitle(), names[3], names[6]});
    const std::vector<TrackPoint>& track = c.tracks[kFitMethod];
    // Runs through the whole run and is not reset at a new pass, since the track is one sequence
    // over all passes. With five samples in the first pass, the second pass starts at track[5].
    std::size_t k = 0;
    for (const PassRecord& pass : c.fit.passes) {
        for (const Sample& s : pass.samples) {
            // If the track is shorter than the samples, the remaining rows keep their measurements
            // and leave the estimate empty.
            const QString estimate =
                k < track.size() ? NumberToText(track[k].estimate, f) : QString();
            ++k;
            // The optimum is computed for the sample's own time, so the column follows a plant
            // whose top moves.
            t.rows << CellTexts(QStringList{QString::number(s.pass), NumberToText(s.t, f),
                                            NumberToText(s.x, f), estimate, NumberToText(s.q, f),
                                            Optional(PlantOptimum(c.settings.plant, s.t), f)});
        }
    }
    return t;
}

// The builder gets a picture's index and caption, not its image, so the indices hold only for this
// same list in this order. The heading is written even when the list is empty.
void Pictures(DocumentBuilder& out, const QList<ReportPicture>& pictures) {
    out.Heading(2, ChartsTitle());
    for (int i = 0; i < pictures.size(); ++i) {
        out.Picture(i, pictures[i].caption);
    }
}

// The settings both methods ran with and those of the comparison: the rows
// that either method's report lists and the comparison's own, the method aside.
std::vector<const SettingRow*> ComparedSettingRows(const RunSettings& settings) {
    std::vector<const SettingRow*> listed;
    // Which rows are reported depends on the method, so the list is taken once under each; a row
    // reported under both appears twice in `listed`.
    for (SearchMethod method : {SearchMethod::Fit, SearchMethod::Perturbation}) {
        RunSettings s = settings;
        s.method = method;
        for (const SettingRow* row : ReportedSettingRows(s)) {
            listed.push_back(row);
        }
    }
    std::vector<const SettingRow*> rows;
    // Walking the table itself, not `listed`, gives the table's order and each row once.
    for (const SettingRow& row : SettingsTable()) {
        // Rows are matched by address, which works because ReportedSettingRows hands out pointers
        // to the rows of this same table, not to copies.
        const bool inAReport = std::find(listed.begin(), listed.end(), &row) != listed.end();
        if (QLatin1String(row.name) != QLatin1String("method") &&
            (inAReport || row.use == SettingUse::Comparison)) {
            rows.push_back(&row);
        }
    }
    return rows;
}

// `ending` refers to the text inside the ComparisonRecord, so a value of this type must not
// outlive the record it was made from.
struct MethodEnding {
    const QString& ending;
    bool error;
    bool stopped;
    std::optional<double> lastT;
};

MethodEnding EndingOf(const ComparisonRecord& c, int method) {
    const std::vector<TrackPoint>& track = c.tracks[static_cast<std::size_t>(method)];
    // The time comes from the method's track, which both methods have in the same form; an empty
    // track gives no time, and back() must not be called on it.
    const std::optional<double> lastT =
        track.empty() ? std::nullopt : std::optional<double>(track.back().t);
    if (method == kFitMethod) {
        return {c.fit.ending, c.fit.EndedByError(), c.fit.stopped, lastT};
    }
    return {c.perturbation.ending, c.perturbation.EndedByError(), c.perturbation.stopped, lastT};
}

const NumberFormat& FormatOf(const ComparisonRecord& c) {
    return c.perturbation.format;
}

// The averaged figures beside the run's: a row per figure, the predicted one
// and, for the rate and the lag, the measured one.
ReportTable TheoryTable(const PerturbationRecord& record) {
    const PerturbationTheory theory = ExaminePerturbation(record);
    const NumberFormat& f = record.format;
    ReportTable t;
    t.header = QStringList{FigureColumnTitle()} + TheoryColumnTitles();
    t.numeric = {false, true, true};
    const QStringList labels = TheoryRowLabels();
    // The order has to match TheoryRowLabels, as row r takes labels[r] and predicted[r].
    const std::optional<double> predicted[] = {
        theory.plantGain,  theory.plantPhase,    theory.highPassGain, theory.highPassPhase,
        theory.phaseError, theory.predictedRate, theory.predictedLag};
    for (int r = 0; r < 7; ++r) {
        // Rows 5 and 6 are the rate and the lag, the two with a measured counterpart. Inserting a
        // figure before them means shifting these numbers and the loop's bound as well.
        const QString measured = r == 5   ? Optional(theory.measuredRate, f)
                                 : r == 6 ? Optional(theory.measuredLag, f)
                                          : QString();
        t.rows << CellTexts(QStringList{labels[r], Optional(predicted[r], f), measured});
    }
    return t;
}

}  // namespace

ReportDocument PerturbationReportDocument(const PerturbationRecord& record,
                                          const ReportHeader& header,
                                          const QList<ReportPicture>& pictures) {
    DocumentBuilder out;
    OpenDocument(out, PerturbationRunTitle(), header);

    // The record's settings are those the run went by, whatever method they name.
    RunSettings settings = record.settings;
    settings.method = SearchMethod::Perturbation;
    out.Heading(2, SettingsTitle());
    out.Table(SettingsReportTable(settings, record.format));

    out.Heading(2, EndingTitle());
    // The note on the last sample is left empty for a run that took none, where samples.back()
    // would be undefined.
    out.Paragraph({}, RunEndingText(record.ending, record.stopped),
                  record.samples.empty() ? QString()
                                         : LastSampleNote(record.samples.back().t, record.format));

    out.Heading(2, TheoryTitle());
    out.Table(TheoryTable(record));

    out.Heading(2, SamplesTitle());
    out.Table(PerturbationSamplesTable(record));

    Pictures(out, pictures);
    return out.Done(PerturbationRunTitle());
}

ReportTable ComparisonFiguresTable(const ComparisonRecord& c, const NumberFormat& f) {
    ReportTable t;
    t.header = {FigureColumnTitle(), ComparedMethodName(kFitMethod, f, c.settings.solver),
                ComparedMethodName(kPerturbationMethod, f)};
    t.numeric = {false, true, true};
    const QStringList labels = ComparisonFigureLabels();
    // The table is filled by columns: each row starts with its label, and each method then appends
    // one cell to all seven. The ending stands first, so labels[i] belongs to rows[i + 1]; after
    // both rounds rows[2] holds labels[1], the fit's settle time and the perturbation's.
    QList<QStringList> rows{{EndingRowTitle()}, {labels[0]}, {labels[1]}, {labels[2]},
                            {labels[3]},        {labels[4]}, {labels[5]}};
    // The methods must come in the order of the header's columns, since a cell's column is decided
    // only by when it is appended.
    for (int m : {kFitMethod, kPerturbationMethod}) {
        const MethodEnding ending = EndingOf(c, m);
        const ComparisonFigures& figures = c.figures[static_cast<std::size_t>(m)];
        rows[0] << ShortEnding(ending.error, ending.stopped);
        rows[1] << QString::number(figures.samples);
        rows[2] << Optional(figures.settleTime, f);
        rows[3] << Optional(figures.rmsError, f);
        rows[4] << Optional(figures.searchLoss, f);
        rows[5] << SpanText(figures.spanStart, figures.spanEnd, f);
        rows[6] << Optional(figures.heldFrom, f);
    }
    // The texts go through CellTexts only now, when each row has its label and both cells.
    for (const QStringList& row : rows) {
        t.rows << CellTexts(row);
    }
    return t;
}

ReportDocument ComparisonReportDocument(const ComparisonRecord& c, const ReportHeader& header,
                                        const QList<ReportPicture>& pictures) {
    const NumberFormat& f = FormatOf(c);
    DocumentBuilder out;
    OpenDocument(out, ComparisonTitle(), header);

    out.Heading(2, SettingsTitle());
    // The rows are given explicitly because the settings name a single method, while the
    // comparison has to list what either one uses.
    out.Table(SettingsReportTable(c.settings, f, ComparedSettingRows(c.settings)));

    out.Heading(2, FiguresTitle());
    out.Table(ComparisonFiguresTable(c, f));

    out.Heading(2, EndingTitle());
    for (int m : {kFitMethod, kPerturbationMethod}) {
        const MethodEnding ending = EndingOf(c, m);
        // The full error text stands here; the figures table above has only the short word from
        // ShortEnding.
        out.Paragraph(MethodLabel(ComparedMethodName(m, f, c.settings.solver)),
                      RunEndingText(ending.ending, ending.stopped),
                      ending.lastT ? LastSampleNote(*ending.lastT, f) : QString());
    }

    out.Heading(2, TheoryTitle() + QStringLiteral(" (") +
                       ComparedMethodName(kPerturbationMethod, f) + u')');
    // TheoryTable formats by the record's own format, which is the one `f` refers to, so these
    // figures agree with the rest of the document.
    out.Table(TheoryTable(c.perturbation));

    Pictures(out, pictures);

    out.Heading(2, SamplesOfTitle(ComparedMethodName(kFitMethod, f, c.settings.solver)));
    out.Table(FitSamplesTable(c, f));
    out.Heading(2, SamplesOfTitle(ComparedMethodName(kPerturbationMethod, f)));
    out.Table(PerturbationSamplesTable(c.perturbation));
    return out.Done(ComparisonTitle());
}
