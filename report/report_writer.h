// What the reports write through, and a finished run played back as its events.
//
//   QFile file(path);  file.open(QIODevice::WriteOnly);
//   CsvReportSink sink(WriterTo(file));
//   ReplayRun(record, sink);   // the same bytes as a sink that watched the run
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

#include "core/fit/search_run.h"

class QIODevice;

// Takes the next bytes of a report; a report hands them on as its run goes.
using ReportWriter = std::function<void(QByteArrayView bytes)>;

// Writes to `device`; a failure to write shows in the device's state.
ReportWriter WriterTo(QIODevice& device);

// Collects a report's bytes and hands them on in pieces of some 64 KiB, and
// whenever asked to.
class ReportBuffer {
  public:
    explicit ReportBuffer(ReportWriter write) : write_(std::move(write)) {}

    QByteArray& Bytes() { return bytes_; }
    // Hands the bytes on once there are many of them.
    void Written() {
        if (bytes_.size() >= kChunk) {
            Flush();
        }
    }
    void Flush();

  private:
    static constexpr qsizetype kChunk = 64 * 1024;
    ReportWriter write_;
    QByteArray bytes_;
};

// Hands `sink` the events of the finished run in `record`, in the order the run
// made them: the start, each pass's samples, its determinant box, the fit, the repaint, the
// check box and the pause, and at last the end of the run.
void ReplayRun(const RunRecord& record, RunSink& sink);
