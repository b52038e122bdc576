// "Истинный экстремум" in the x(t) chart's menu: the top of the plant's
// characteristic, x_opt(t) = -B / (2A) + v t, over the time of the run, beside
// the x the search sets, so that the chart shows the search tracking (or
// losing) a drifting top. Off at start; a series of its own, made when first
// switched on, so that the chart is as it always was until then. A plant with
// A = 0 has no top, and nothing is drawn.
#pragma once

#include <QObject>

#include "core/fit/search_run.h"

class QAction;
class TChart;
class TLineSeries;

class TrueOptimumOverlay : public QObject, public RunSink {
    Q_OBJECT
  public:
    // `chart` is the x(t) chart.
    TrueOptimumOverlay(TChart* chart, QObject* parent);

    QAction* Action() const { return action_; }

    void RunStarted(const RunSettings& settings) override;
    void SampleTaken(const Sample& sample) override;

  private:
    void Draw();

    TChart* chart_;
    QAction* action_;
    TLineSeries* series_ = nullptr;
    PlantSettings plant_;
    bool any_ = false;   // a sample has come in
    double from_ = 0.0;  // the run's first and latest sample times
    double to_ = 0.0;
};
