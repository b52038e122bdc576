/*
 * Lays out one finished ComparisonRecord as text, CSV or JSON, one writer for each. Small helpers
 * pick a field of the fit or the perturbation run by the same method index that selects its
 * figures and its track, so a loop over the two indexes serves both. The text is built whole and
 * handed on in one call; CSV and JSON grow in a ReportBuffer that is told after each sample and
 * flushed at the end. The fit's samples lie in passes but its track is one flat list, so the
 * writers walk the two in step.
 */
#include "report/comparison_report.h"

#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "core/errors.h"
#include "core/run_texts.h"
#include "report/json_report.h"
#include "report/perturbation_report.h"
#include "report/report_bytes.h"

namespace {

// Indexed by kFitMethod and kPerturbationMethod, so the order here must follow the values of those
// constants. The texts go into CSV and JSON as they stand.
const char* const kMethodKeys[] = {"fit", "perturbation"};

// The settings as options: those of both methods' reports, each once.
QStringList ComparedOptions(const RunSettings& settings) {
    // The settings are described twice, on a copy with the method switched, because one method's
    // description need not hold the options of the other. The fit's options come first, then those
    // that only the perturbation method adds.
    QStringList options;
    for (SearchMethod method : {SearchMethod::Fit, SearchMethod::Perturbation}) {
        RunSettings s = settings;
        s.method = method;
        for (const auto& [name, value] : DescribeSettings(s)) {
            const QString option = QStringLiteral("--%1 %2").arg(name, value);
            // The method is left out since both were run. Duplicates are found by the whole text,
            // name and value together, so the same option with two different values would stay in
            // the list twice.
            if (name != QLatin1String("method") && !options.contains(option)) {
                options << option;
            }
        }
    }
    return options;
}

// Returns a reference into the record, which must outlive its use. As in the two helpers below, an
// index other than kFitMethod means the perturbation method.
const QString& EndingOf(const ComparisonRecord& c, int method) {
    return method == kFitMethod ? c.fit.ending : c.perturbation.ending;
}

bool ErrorOf(const ComparisonRecord& c, int method) {
    return method == kFitMethod ? c.fit.EndedByError() : c.perturbation.EndedByError();
}

bool StoppedOf(const ComparisonRecord& c, int method) {
    return method == kFitMethod ? c.fit.stopped : c.perturbation.stopped;
}

// `none` is written as it is, without quotes: the CSV passes an empty text for an empty field, the
// JSON passes "null".
void AppendOptionalNumber(QByteArray& out, const std::optional<double>& v, const char* none) {
    if (v) {
        AppendNumber(out, *v);
    } else {
        out += none;
    }
}

}  // namespace

// Fills a scratch RunSettings with the method and the solver alone and asks the settings table for
// the words, so the names match those shown for the settings themselves. Both FindSetting()
// results are dereferenced unchecked: "method" and "solver" must stay names in that table.
QString ComparedMethodName(int method, const NumberFormat& format, Solver solver) {
    RunSettings s;
    s.method = method == kFitMethod ? SearchMethod::Fit : SearchMethod::Perturbation;
    s.solver = solver;
    const QString name = SettingShownValue(*FindSetting(QStringLiteral("method")), s, format);
    // The solver is added in parentheses only for the fit, and only when it is not Jordan. The
    // perturbation name never carries one, whatever solver is passed in.
    if (method != kFitMethod || solver == Solver::Jordan) {
        return name;
    }
    return name + QStringLiteral(" (") +
           SettingShownValue(*FindSetting(QStringLiteral("solver")), s, format) + u')';
}

void WriteComparisonText(const ComparisonRecord& c, const NumberFormat& format,
                         const ReportWriter& write) {
    constexpr int kLabelWidth = 40;
    constexpr int kColumnWidth = 24;
    // Pads to the column width but adds at least one space, so a text that fills its column does
    // not run into the next: at width 24, a text of 20 characters gets 4 spaces and one of 30 gets
    // 1.
    const auto padded = [](const QString& text, int width) {
        return text + QString(std::max<qsizetype>(1, width - text.size()), u' ');
    };
    const auto number = [&](const std::optional<double>& v) {
        return v ? NumberToText(*v, format) : QStringLiteral("—");
    };
    QString text = ComparisonTitle() + u'\n' + SettingsLine(ComparedOptions(c.settings)) +
                   QStringLiteral("\n\n");
    text += padded(QString(), kLabelWidth) +
            padded(ComparedMethodName(kFitMethod, format, c.settings.solver), kColumnWidth) +
            ComparedMethodName(kPerturbationMethod, format) + u'\n';
    // The labels are matched to the figures by position alone. A label added or moved in
    // ComparisonFigureLabels() needs the same change in the row() calls below.
    const QStringList labels = ComparisonFigureLabels();
    const auto row = [&](const QString& label, const QString& fit, const QString& perturbation) {
        text += padded(label, kLabelWidth) + padded(fit, kColumnWidth) + perturbation + u'\n';
    };
    row(labels[0], QString::number(c.figures[kFitMethod].samples),
        QString::number(c.figures[kPerturbationMethod].samples));
    row(labels[1], number(c.figures[kFitMethod].settleTime),
        number(c.figures[kPerturbationMethod].settleTime));
    row(labels[2], number(c.figures[kFitMethod].rmsError),
        number(c.figures[kPerturbationMethod].rmsError));
    row(labels[3], number(c.figures[kFitMethod].searchLoss),
        number(c.figures[kPerturbationMethod].searchLoss));
    const auto span = [&](int m) {
        return SpanText(c.figures[m].spanStart, c.figures[m].spanEnd, format);
    };
    row(labels[4], span(kFitMethod), span(kPerturbationMethod));
    row(labels[5], number(c.figures[kFitMethod].heldFrom),
        number(c.figures[kPerturbationMethod].heldFrom));
    text += u'\n';
    for (int m : {kFitMethod, kPerturbationMethod}) {
        text += ComparedMethodName(m, format, c.settings.solver) + QStringLiteral(": ") +
                RunEndingText(EndingOf(c, m), StoppedOf(c, m)) + u'\n';
    }
    // The theory is worked out from the perturbation run at the time of writing, as the JSON does
    // too; the comparison's figures are not used for it.
    text += u'\n' + ComparedMethodName(kPerturbationMethod, format) + QStringLiteral(". ") +
            PerturbationTheoryText(ExaminePerturbation(c.perturbation), format);
    QByteArray out;
    AppendUtf8(out, text);
    write(out);
}

void WriteComparisonCsv(const ComparisonRecord& c, const ReportWriter& write) {
    ReportBuffer buffer(write);
    // A reference into the buffer, kept for the whole function: rows are appended here, and
    // Written() after each row tells the buffer that a complete one is in place.
    QByteArray& out = buffer.Bytes();
    out += "method,t,x,estimate,q,x_opt\r\n";
    // q comes separately from the sample, while t, x and the estimate are read from the track
    // point, so the caller must pair the two correctly.
    const auto line = [&](int method, const TrackPoint& p, double q) {
        out += kMethodKeys[method];
        for (double v : {p.t, p.x, p.estimate, q}) {
            out += ',';
            AppendNumber(out, v);
        }
        out += ',';
        // The optimum is computed for the moment of this row, since it may depend on time. Without
        // one the field is empty but its comma stays, which keeps six fields in the row.
        AppendOptionalNumber(out, PlantOptimum(c.settings.plant, p.t), "");
        out += "\r\n";
        buffer.Written();
    };
    // k runs on across the passes: after a first pass of 3 samples, the second pass starts at
    // track point 3. The track needs one point for each sample, in the same order.
    std::size_t k = 0;
    for (const PassRecord& pass : c.fit.passes) {
        for (const Sample& s : pass.samples) {
            line(kFitMethod, c.tracks[kFitMethod][k++], s.q);
        }
    }
    for (std::size_t i = 0; i < c.perturbation.samples.size(); ++i) {
        line(kPerturbationMethod, c.tracks[kPerturbationMethod][i], c.perturbation.samples[i].q);
    }
    buffer.Flush();
}

void WriteComparisonJson(const ComparisonRecord& c, const ReportWriter& write) {
    ReportBuffer buffer(write);
    QByteArray& out = buffer.Bytes();
    out += "{\n    \"settings\": ";
    // The indent is that of the keys; the closing brace goes four spaces to the left of it, in
    // line with "settings".
    AppendJsonFlatObject(out, SettingsToJson(c.settings), "        ");
    out += ",\n    \"methods\": [";
    for (int m : {kFitMethod, kPerturbationMethod}) {
        out += m == kFitMethod ? "\n        {" : ",\n        {";
        out += "\n            \"method\": \"";
        out += kMethodKeys[m];
        out += "\",\n            \"ending\": ";
        // The text is given only for a run that ended by an error; any other ending is null, a
        // stop included, which the next key reports.
        if (ErrorOf(c, m)) {
            AppendJsonString(out, ErrorBoxText(EndingOf(c, m)));
        } else {
            out += "null";
        }
        if (StoppedOf(c, m)) {
            out += ",\n            \"stopped\": true";
        }
        const ComparisonFigures& f = c.figures[m];
        out += ",\n            \"figures\": {\"settle_time\": ";
        AppendOptionalNumber(out, f.settleTime, "null");
        out += ", \"rms_error\": ";
        AppendOptionalNumber(out, f.rmsError, "null");
        out += ", \"search_loss\": ";
        AppendOptionalNumber(out, f.searchLoss, "null");
        out += ", \"span\": ";
        // The span is written only with both its ends known; a single end gives null, not half a
        // pair.
        if (f.spanStart && f.spanEnd) {
            out += '[';
            AppendNumber(out, *f.spanStart);
            out += ", ";
            AppendNumber(out, *f.spanEnd);
            out += ']';
        } else {
            out += "null";
        }
        out += ", \"samples_in_span\": ";
        out += QByteArray::number(f.samples);
        out += ", \"held_from\": ";
        AppendOptionalNumber(out, f.heldFrom, "null");
        out += '}';
        if (m == kPerturbationMethod) {
            out += ",\n            \"theory\": ";
            AppendPerturbationTheoryJson(out, ExaminePerturbation(c.perturbation));
        }
        out += ",\n            \"samples\": [";
        bool first = true;
        // Writes the separator before each sample, not after it, so no comma is left over after
        // the last. `first` also tells the end of the list whether anything was written.
        const auto open = [&] {
            out += first ? "\n                {" : ",\n                {";
            first = false;
        };
        // Closes the sample's object as well, so x_opt has to be the last key of a fit sample.
        const auto xOpt = [&](const std::optional<double>& v) {
            out += ", \"x_opt\": ";
            AppendOptionalNumber(out, v, "null");
            out += '}';
            buffer.Written();
        };
        if (m == kFitMethod) {
            std::size_t k = 0;
            for (const PassRecord& pass : c.fit.passes) {
                for (const Sample& s : pass.samples) {
                    // Only the estimate is taken from the track; the other numbers come from the
                    // sample itself. k must advance once per sample even if the fields change.
                    const TrackPoint& p = c.tracks[kFitMethod][k++];
                    open();
                    out += "\"t\": ";
                    AppendNumber(out, s.t);
                    out += ", \"x\": ";
                    AppendNumber(out, s.x);
                    out += ", \"x_star\": ";
                    AppendNumber(out, p.estimate);
                    out += ", \"q\": ";
                    AppendNumber(out, s.q);
                    xOpt(PlantOptimum(c.settings.plant, s.t));
                }
            }
        } else {
            for (const PerturbationSample& s : c.perturbation.samples) {
                open();
                // Writes the fields without the braces: open() has put the first and the next line
                // puts the last.
                AppendPerturbationSampleJson(out, s);
                out += '}';
                buffer.Written();
            }
        }
        // A method without samples gets "[]" on one line; otherwise the bracket goes on a line of
        // its own.
        out += first ? "]\n        }" : "\n            ]\n        }";
    }
    out += "\n    ]\n}\n";
    buffer.Flush();
}
