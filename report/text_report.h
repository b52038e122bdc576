// The readable report of a run, written as the run goes and complete up to a
// fault: the settings, every pass's samples as the table shows them, the boxes'
// texts, and of every fit that ran what it computed (Matr_M, Obrat_M, the
// determinant, the check table, Q0-Q2 and X*, the statistics of the fit), then
// how the run ended.
#pragma once

#include "core/fit/search_run.h"
#include "report/report_writer.h"

class TextReportSink : public RunSink {
  public:
    // Writes the heading with the settings at once.
    TextReportSink(const RunSettings& settings, const NumberFormat& format, ReportWriter write);

    void SampleTaken(const Sample& sample) override;
    void PassFitted(int pass, const PassFit& fit) override;
    void ShowMessage(const QString& text) override;
    void RunEnded(const RunRecord& record) override;

  private:
    void Write(const QString& text);

    ReportWriter write_;
    NumberFormat format_;
};
