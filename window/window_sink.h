// The window as a view of a run: each event of the run goes to the controls
// that show it. Samples go into the sample grid and the three charts, a fitted
// pass into the edit boxes and the check table, messages into the modal box.
// Only marks controls for repainting, except at the run's repaint point.
#pragma once

#include <QWidget>
#include <array>

#include "core/search_run.h"

class QLineEdit;
class TLineSeries;
class TStringGrid;

struct WindowControls {
    QWidget* window = nullptr;  // repainted at the repaint point
    TStringGrid* samples = nullptr;
    TStringGrid* check = nullptr;
    std::array<QLineEdit*, 4> edits{};  // Q0, Q1, Q2, X*
    TLineSeries* qOverX = nullptr;
    TLineSeries* qOverT = nullptr;
    TLineSeries* xOverT = nullptr;
    NumberFormat format;  // of the edit boxes' texts
};

class WindowSink : public RunSink {
  public:
    explicit WindowSink(const WindowControls& controls) : c_(controls) {}

    void SampleTaken(const Sample& sample) override;
    void PassFitted(int pass, const PassFit& fit) override;
    void ShowMessage(const QString& text) override;
    void RepaintPoint() override;
    void Pause(int milliseconds) override;
    void RunEnded(const RunRecord& record) override;

  private:
    WindowControls c_;
};
