#include "report/csv_report.h"

#include "report/report_bytes.h"

namespace {

void AppendField(QByteArray& out, const QString& text) {
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted) {
        AppendUtf8(out, text);
        return;
    }
    out += '"';
    QString doubled = text;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    AppendUtf8(out, doubled);
    out += '"';
}

}  // namespace

CsvReportSink::CsvReportSink(ReportWriter write) : write_(std::move(write)) {
    write_("pass,t,x,q,q_text,x_text,x2_text\r\n");
}

void CsvReportSink::SampleTaken(const Sample& s) {
    line_.resize(0);
    line_ += QByteArray::number(s.pass);
    line_ += ',';
    AppendNumber(line_, s.t);
    line_ += ',';
    AppendNumber(line_, s.x);
    line_ += ',';
    AppendNumber(line_, s.q);
    line_ += ',';
    AppendField(line_, s.qText);
    line_ += ',';
    AppendField(line_, s.xText);
    line_ += ',';
    AppendField(line_, s.x2Text);
    line_ += "\r\n";
    write_(line_);
}

void WriteCsvReport(const RunRecord& record, const ReportWriter& write) {
    CsvReportSink sink(write);
    ReplayRun(record, sink);
}
