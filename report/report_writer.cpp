/*
 * Replays a finished run by walking its passes and taking its messages through one running index,
 * so each box shows the next recorded text.
 */
#include "report/report_writer.h"

#include <QIODevice>

ReportWriter WriterTo(QIODevice& device) {
    // The lambda keeps only a reference, so the device must outlive the writer.
    return [&device](QByteArrayView bytes) { device.write(bytes.data(), bytes.size()); };
}

void ReportBuffer::Flush() {
    if (!bytes_.isEmpty()) {
        write_(bytes_);
        bytes_.resize(0);  // the capacity stays for the next piece
    }
}

void ReplayRun(const RunRecord& record, RunSink& sink) {
    sink.RunStarted(record.settings);
    size_t message = 0;
    auto showNext = [&] {
        if (message < record.messages.size()) {
            sink.ShowMessage(record.messages[message++]);
        }
    };
    for (size_t p = 0; p < record.passes.size(); ++p) {
        const PassRecord& pass = record.passes[p];
        for (const Sample& sample : pass.samples) {
            sink.SampleTaken(sample);
        }
        if (!pass.fitted) {
            break;
        }
        if (pass.fit.determinant) {
            showNext();
        }
        if (pass.fit.model) {
            sink.PassFitted(static_cast<int>(p) + 1, pass.fit);
        }
        // An error beside a computed model still lets PassFitted through first; the repaint, the
        // check box and the pause are then left out.
        if (pass.fit.error) {
            break;
        }
        sink.RepaintPoint();
        if (record.settings.messages) {
            showNext();
        }
        sink.Pause(record.settings.pauseMs);
    }
    sink.RunEnded(record);
}
