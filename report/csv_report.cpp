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

CsvReportSink::CsvReportSink(ReportWriter write) : buffer_(std::move(write)) {
    buffer_.Bytes() += "pass,t,x,q,q_text,x_text,x2_text\r\n";
    buffer_.Flush();
}

void CsvReportSink::SampleTaken(const Sample& s) {
    QByteArray& out = buffer_.Bytes();
    out += QByteArray::number(s.pass);
    out += ',';
    AppendNumber(out, s.t);
    out += ',';
    AppendNumber(out, s.x);
    out += ',';
    AppendNumber(out, s.q);
    out += ',';
    AppendField(out, s.qText);
    out += ',';
    AppendField(out, s.xText);
    out += ',';
    AppendField(out, s.x2Text);
    out += "\r\n";
    buffer_.Written();
}

void WriteCsvReport(const RunRecord& record, const ReportWriter& write) {
    CsvReportSink sink(write);
    ReplayRun(record, sink);
}
