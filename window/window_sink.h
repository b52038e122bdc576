// The window as a view of a run: each event of the run goes to the controls
// that show it. Samples go into the sample grid and the three charts, a fitted
// pass into the edit boxes and the check table, messages into the modal box.
// Only marks controls for repainting, except at the run's repaint point. The
// waits (the pace, the pause after a pass) are the PacedRun's.
#pragma once

#include <QWidget>
#include <array>

#include "core/fit/search_run.h"
#include "window/window_controls.h"

class WindowSink : public RunSink {
  public:
    // The window is repainted at the repaint point; the charts' first series
    // take the points; `format` is that of the edit boxes' texts.
    WindowSink(const WindowControls& controls, const NumberFormat& format)
        : c_(controls), format_(format) {}

    void SampleTaken(const Sample& sample) override;
    void PassFitted(int pass, const PassFit& fit) override;
    void ShowMessage(const QString& text) override;
    void RepaintPoint() override;
    void RunEnded(const RunRecord& record) override;

  private:
    WindowControls c_;
    NumberFormat format_;
};
