#include "window/window_sink.h"

#include <QLineEdit>

#include "core/fit/pass_texts.h"
#include "core/run_texts.h"
#include "widgets/chart.h"
#include "widgets/message_box.h"
#include "widgets/string_grid.h"

void WindowSink::SampleTaken(const Sample& sample) {
    c_.samples->SetCell(SampleColumn::kX, sample.row, sample.xText);
    c_.samples->SetCell(SampleColumn::kQ, sample.row, sample.qText);
    c_.samples->SetCell(SampleColumn::kX2, sample.row, sample.x2Text);
    c_.charts[0]->Series(0)->AddXY(sample.x, sample.q);
    c_.charts[1]->Series(0)->AddXY(sample.t, sample.q);
    c_.charts[2]->Series(0)->AddXY(sample.t, sample.x);
}

void WindowSink::PassFitted(int /*pass*/, const PassFit& fit) {
    if (fit.model) {
        const std::array<QString, 4> texts = fit.model->Texts(format_);
        // Each value with its standard error, and R² with X*; shown on hovering only.
        const std::array<QString, 4> tips = EditTooltips(fit, format_);
        for (int i = 0; i < 4; ++i) {
            c_.edits[i]->setToolTip(tips[i]);
        }
        for (int i = 0; i < 4; ++i) {
            c_.edits[i]->setText(texts[i]);
        }
    }
    // A check product that overflowed part-way has written the cells before the fault.
    const TextRows rows = CheckRows(fit.check);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!rows[row][col].isEmpty()) {
                c_.check->SetCell(col, row, rows[row][col]);
            }
        }
    }
}

void WindowSink::ShowMessage(const QString& text) {
    // The run's boxes belong to the window that runs, over any other of the program's.
    ::ShowMessage(text, c_.window);
}

void WindowSink::RepaintPoint() {
    c_.window->repaint();
}

void WindowSink::RunEnded(const RunRecord& /*record*/) {
    // The handler that started the run hands the error on to the error box.
}
