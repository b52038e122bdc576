/*
 * Writes a perturbation run as aligned text, CSV or JSON. Each format is a sink driven in a fixed
 * order: the constructor writes the head, SampleTaken() adds one sample, and RunEnded() writes
 * what is left and flushes. The Write...() functions replay a stored record through these same
 * sinks, so its report is built by the same code as one fed sample by sample. The theory's figures
 * come from ExaminePerturbation(), which takes the whole record, and so they stand at the end.
 */
#include "report/perturbation_report.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "core/errors.h"
#include "core/run_texts.h"
#include "report/json_report.h"
#include "report/report_bytes.h"

namespace {

// The width of every column of the text report but the last.
constexpr int kColumnWidth = 22;

// The characters a text takes on a line: its combining marks (the hat of x̂)
// take none.
qsizetype Width(const QString& text) {
    // "x̂" is two QChars, x and a combining mark, and counts as 1.
    return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isMark(); });
}

QString Line(const QStringList& cells) {
    QString line = QStringLiteral("  ");
    for (qsizetype c = 0; c < cells.size(); ++c) {
        line += cells[c];
        if (c + 1 < cells.size()) {
            // Pads by shown width: "x̂" gets 21 spaces to fill 22. The maximum with 0 keeps a
            // longer cell from asking for a negative count. The last cell gets no padding, so no
            // line ends in padding spaces.
            line += QString(std::max<qsizetype>(0, kColumnWidth - Width(cells[c])), u' ');
        }
    }
    return line + u'\n';
}

}  // namespace

PerturbationTextSink::PerturbationTextSink(const RunSettings& settings, const NumberFormat& format,
                                           ReportWriter write)
    : format_(format), buffer_(std::move(write)) {
    QStringList options;
    for (const auto& [name, value] : DescribeSettings(settings)) {
        options << QStringLiteral("--%1 %2").arg(name, value);
    }
    AppendUtf8(buffer_.Bytes(), PerturbationRunTitle() + u'\n' + SettingsLine(options) +
                                    QStringLiteral("\n\n") + Line(PerturbationHeaders()));
    // Flushed at once, so the title and the settings are out before the first sample arrives.
    buffer_.Flush();
}

void PerturbationTextSink::SampleTaken(const PerturbationSample& s) {
    const auto number = [&](double v) { return NumberToText(v, format_); };
    // The cells must stay in the order of PerturbationHeaders(), which the constructor printed
    // above them.
    AppendUtf8(buffer_.Bytes(),
               Line({number(s.t), number(s.x), number(s.xHat), number(s.q), number(s.eta),
                     number(s.xi), s.xOpt ? number(*s.xOpt) : QStringLiteral("—")}));
    buffer_.Written();
}

void PerturbationTextSink::RunEnded(const PerturbationRecord& record) {
    AppendUtf8(buffer_.Bytes(), u'\n' + RunEndingText(record.ending, record.stopped) + u'\n' +
                                    u'\n' +
                                    PerturbationTheoryText(ExaminePerturbation(record), format_));
    buffer_.Flush();
}

PerturbationCsvSink::PerturbationCsvSink(ReportWriter write) : buffer_(std::move(write)) {
    // The names must keep the order in which SampleTaken() writes the values.
    buffer_.Bytes() += "t,x,x_hat,q,eta,xi,x_opt\r\n";
    buffer_.Flush();
}

void PerturbationCsvSink::SampleTaken(const PerturbationSample& s) {
    QByteArray& out = buffer_.Bytes();
    // Each of the six numbers brings its comma, so a sample without x_opt ends in ",\r\n" and
    // still has seven fields.
    for (double v : {s.t, s.x, s.xHat, s.q, s.eta, s.xi}) {
        AppendNumber(out, v);
        out += ',';
    }
    if (s.xOpt) {
        AppendNumber(out, *s.xOpt);
    }
    out += "\r\n";
    buffer_.Written();
}

// The table has no place for how the run ended, so only the samples still in the buffer are passed
// on.
void PerturbationCsvSink::RunEnded(const PerturbationRecord& /*record*/) {
    buffer_.Flush();
}

PerturbationJsonSink::PerturbationJsonSink(const RunSettings& settings, ReportWriter write,
                                           const ReportHeader& header)
    : buffer_(std::move(write)) {
    QByteArray& out = buffer_.Bytes();
    // The object and its samples array stay open until RunEnded() closes them; the output is not
    // valid JSON before that.
    out += "{\n    \"method\": \"perturbation\",\n    ";
    AppendProtocolHead(out, settings, header, "    ", true);
    out += "\"samples\": [";
    buffer_.Flush();
}

void PerturbationJsonSink::SampleTaken(const PerturbationSample& s) {
    QByteArray& out = buffer_.Bytes();
    // The comma goes in front of every object but the first, so none is left hanging after the
    // last one.
    out += first_ ? "\n        {" : ",\n        {";
    first_ = false;
    AppendPerturbationSampleJson(out, s);
    out += '}';
    buffer_.Written();
}

void PerturbationJsonSink::RunEnded(const PerturbationRecord& record) {
    QByteArray& out = buffer_.Bytes();
    // With no sample taken the bracket closes right behind the opening one, giving "[]"; otherwise
    // it gets a line of its own.
    out += first_ ? "],\n    \"ending\": " : "\n    ],\n    \"ending\": ";
    // The key is there either way: null says that the run ended without an error.
    if (record.error) {
        AppendJsonString(out, ErrorBoxText(record.ending));
    } else {
        out += "null";
    }
    // Unlike "ending", this key is left out when it does not apply.
    if (record.stopped) {  // stopped before its time limit (SIGINT)
        out += ",\n    \"stopped\": true";
    }
    out += ",\n    \"theory\": ";
    AppendPerturbationTheoryJson(out, ExaminePerturbation(record));
    out += "\n}\n";
    buffer_.Flush();
}

void WritePerturbationText(const PerturbationRecord& record, const ReportWriter& write) {
    PerturbationTextSink sink(record.settings, record.format, write);
    ReplayPerturbation(record, sink);
}

void WritePerturbationCsv(const PerturbationRecord& record, const ReportWriter& write) {
    PerturbationCsvSink sink(write);
    ReplayPerturbation(record, sink);
}

void WritePerturbationJson(const PerturbationRecord& record, const ReportWriter& write) {
    PerturbationJsonSink sink(record.settings, write);
    ReplayPerturbation(record, sink);
}

QString PerturbationTheoryText(const PerturbationTheory& theory, const NumberFormat& format) {
    constexpr int kLabelWidth = 44;
    constexpr int kNumberWidth = 24;
    const auto number = [&](const std::optional<double>& v) {
        return v ? NumberToText(*v, format) : QStringLiteral("—");
    };
    // Adds at least one space, so even a label wider than its column stays apart from the number
    // after it.
    const auto pad = [](const QString& text, int width) {
        return text + QString(std::max<qsizetype>(1, width - Width(text)), u' ');
    };
    const QStringList labels = TheoryRowLabels();
    const QStringList columns = TheoryColumnTitles();
    QString text = TheoryTitle() + u'\n' + pad(QString(), kLabelWidth) +
                   pad(columns[0], kNumberWidth) + columns[1] + u'\n';
    // Must follow the order of TheoryRowLabels(), since label and value are paired by index.
    const std::optional<double> predicted[] = {
        theory.plantGain,  theory.plantPhase,    theory.highPassGain, theory.highPassPhase,
        theory.phaseError, theory.predictedRate, theory.predictedLag};
    // Rows 0 to 4 have a prediction only. Row 5, the rate, and row 6, the lag, also get the
    // measured value in a second column.
    for (int r = 0; r < 7; ++r) {
        QString line = pad(labels[r], kLabelWidth);
        if (r < 5) {
            line += number(predicted[r]);
        } else {
            line += pad(number(predicted[r]), kNumberWidth) +
                    number(r == 5 ? theory.measuredRate : theory.measuredLag);
        }
        text += line + u'\n';
    }
    return text;
}

// Writes every key in any case, with null for a figure that could not be had, so a reader finds
// the same shape for each run.
void AppendPerturbationTheoryJson(QByteArray& out, const PerturbationTheory& theory) {
    const auto number = [&](const std::optional<double>& v) {
        if (v) {
            AppendNumber(out, *v);
        } else {
            out += "null";
        }
    };
    out += "{\"plant_gain\": ";
    number(theory.plantGain);
    out += ", \"plant_phase\": ";
    number(theory.plantPhase);
    out += ", \"highpass_gain\": ";
    number(theory.highPassGain);
    out += ", \"highpass_phase\": ";
    number(theory.highPassPhase);
    out += ", \"phase_error\": ";
    number(theory.phaseError);
    out += ", \"rate\": {\"predicted\": ";
    number(theory.predictedRate);
    out += ", \"measured\": ";
    number(theory.measuredRate);
    out += "}, \"drift_lag\": {\"predicted\": ";
    number(theory.predictedLag);
    out += ", \"measured\": ";
    number(theory.measuredLag);
    out += "}}";
}

// Writes the members without the braces, which the caller adds as SampleTaken() does. Each key but
// the first carries its leading comma.
void AppendPerturbationSampleJson(QByteArray& out, const PerturbationSample& s) {
    const std::pair<const char*, double> numbers[] = {
        {"\"t\": ", s.t},   {", \"x\": ", s.x},     {", \"x_hat\": ", s.xHat},
        {", \"q\": ", s.q}, {", \"eta\": ", s.eta}, {", \"xi\": ", s.xi}};
    for (const auto& [key, v] : numbers) {
        out += key;
        AppendNumber(out, v);
    }
    out += ", \"x_opt\": ";
    if (s.xOpt) {
        AppendNumber(out, *s.xOpt);
    } else {
        out += "null";
    }
}
