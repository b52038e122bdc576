#include "report/csv_report.h"

#include "report/report_bytes.h"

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
    AppendCsvField(out, s.qText);
    out += ',';
    AppendCsvField(out, s.xText);
    out += ',';
    AppendCsvField(out, s.x2Text);
    out += "\r\n";
    buffer_.Written();
}

void WriteCsvReport(const RunRecord& record, const ReportWriter& write) {
    CsvReportSink sink(write);
    ReplayRun(record, sink);
}
