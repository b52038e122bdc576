// What the q(x) chart can show over the samples, both off by default: the
// fitted parabola of each pass, across the pass's x range extended to x*, with
// a marker at (x*, fitted value at x*); and the plant's static characteristic
// u(x) across the x range of the run's samples and estimates, as it stands at
// the time of the latest sample (the end of the last pass, for a drifting one). They are extra
// series of the chart, so they stay out of its legend, which lists the samples only, and they
// follow a run as its samples and fits come in: the overlays are one of the sinks of the window's
// runs.
#pragma once

#include <QLineF>
#include <QList>
#include <QObject>
#include <vector>

#include "core/fit/search_run.h"

class QAction;
class QPen;
class TChart;
class TLineSeries;

class ChartOverlays : public QObject, public RunSink {
    Q_OBJECT
  public:
    explicit ChartOverlays(TChart* chart);

    // The check items of the chart's menu.
    QAction* ParabolaAction() const { return parabola_; }
    QAction* CharacteristicAction() const { return characteristic_; }
    QAction* ResidualsAction() const { return residuals_; }

    // The run's events that the overlays follow.
    void RunStarted(const RunSettings& settings) override;
    void SampleTaken(const Sample& sample) override;
    void PassFitted(int pass, const PassFit& fit) override;

    // Points drawn per parabola, ends included.
    static constexpr int kParabolaPoints = 61;
    static constexpr int kCharacteristicPoints = 101;

  private:
    struct PassSpan {
        double from = 0.0;  // the pass's smallest and largest x, then x* too
        double to = 0.0;
        bool fitted = false;
        double q0 = 0.0, q1 = 0.0, q2 = 0.0, xStar = 0.0;
        QList<QLineF> residuals;  // from the fitted parabola to each sample
    };

    void Redraw();
    void UpdateKey();
    void DrawParabolas();
    void DrawCharacteristic();
    void DrawResiduals();
    TLineSeries* Series(const QString& name, const QPen& pen, bool marker);

    TChart* chart_;
    QAction* parabola_;
    QAction* characteristic_;
    QAction* residuals_;
    PlantSettings plant_;
    double lastT_ = 0.0;            // the time of the latest sample, where a drifting u is drawn
    std::vector<PassSpan> passes_;  // by pass number from 1
};
