// The report of a run without a window, in three formats, with exactly the
// texts the window would show (the table's cells, the boxes' texts, the check
// table and the edit boxes) under the same decimal separator.
//   text: a readable report, written as the run goes, complete up to a fault;
//   csv:  one row per sample (pass, t, x, q and the three cell texts), RFC 4180;
//   json: one object with the settings, every pass, the boxes and the ending.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "core/search_run.h"

// A sink that writes the text report through `write` as the run's events come.
class TextReportSink : public RunSink {
  public:
    TextReportSink(const RunSettings& settings, const NumberFormat& format,
                   std::function<void(const QString&)> write);

    void SampleTaken(const Sample& sample) override;
    void PassFitted(int pass, const PassFit& fit) override;
    void ShowMessage(const QString& text) override;
    void RepaintPoint() override {}
    void Pause(int /*milliseconds*/) override {}
    void RunEnded(const RunRecord& record) override;

  private:
    std::function<void(const QString&)> write_;
    NumberFormat format_;
};

QByteArray CsvReport(const RunRecord& record);
QByteArray JsonReport(const RunRecord& record);
