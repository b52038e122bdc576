// The samples of a run as CSV (RFC 4180), one row per sample as the run takes
// it: the pass, t, x and q as numbers with '.', then the table's three cell
// texts as shown, quoted where they hold a separator, a quote or a line break.
//   pass,t,x,q,q_text,x_text,x2_text
//   1,0,0.8,1.75,"1,75","0,8","0,64"
// A lab work's run with a variant has a last column "variant" with its number.
#pragma once

#include <QByteArray>

#include "core/fit/search_run.h"
#include "report/report_writer.h"

// Hands its bytes on as the run goes: a pass's rows by the end of its fit, and
// within a long pass in pieces.
class CsvReportSink : public RunSink {
  public:
    // Writes the header line at once.
    explicit CsvReportSink(ReportWriter write, int variant = 0);

    void SampleTaken(const Sample& sample) override;
    void PassFitted(int /*pass*/, const PassFit& /*fit*/) override { buffer_.Flush(); }
    void RunEnded(const RunRecord& /*record*/) override { buffer_.Flush(); }

  private:
    ReportBuffer buffer_;
    QByteArray variant_;  // the last column's text, with its comma; empty without a variant
};

// The CSV of a finished run, the same as a sink that watched it wrote.
void WriteCsvReport(const RunRecord& record, const ReportWriter& write);
