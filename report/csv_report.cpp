/*
 * Writes a run's samples as CSV through one sink, fed by the run as it goes or by a replay of its
 * record, so both ways share the row code.
 */
#include "report/csv_report.h"

#include "report/report_bytes.h"

CsvReportSink::CsvReportSink(ReportWriter write, int variant) : buffer_(std::move(write)) {
    buffer_.Bytes() += "pass,t,x,q,q_text,x_text,x2_text";
    if (variant != 0) {
        buffer_.Bytes() += ",variant";
        variant_ = ',' + QByteArray::number(variant);
    }
    buffer_.Bytes() += "\r\n";
    buffer_.Flush();
}

void CsvReportSink::SampleTaken(const Sample& s) {
    QByteArray& out = buffer_.Bytes();
    // The numbers need no quotes; the cell texts do when they hold a decimal comma: 0,8 bare would
    // read as two fields.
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
    out += variant_;
    out += "\r\n";
    buffer_.Written();
}

void WriteCsvReport(const RunRecord& record, const ReportWriter& write) {
    CsvReportSink sink(write, record.settings.variant);
    ReplayRun(record, sink);
}
