// "Предыдущий прогон" in each chart's menu: the samples of the run before the
// last one, grey and dashed, under the current points, so that the effect of a
// changed setting shows. Off at start; a series of its own on each chart, made
// when first switched on, so that the chart is as it always was until then.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <array>

#include "core/fit/search_run.h"

class QAction;
class TChart;
class TLineSeries;

class PreviousRunOverlay : public QObject, public RunSink {
    Q_OBJECT
  public:
    // The charts q(x), q(t) and x(t).
    PreviousRunOverlay(const std::array<TChart*, 3>& charts, QObject* parent);

    // The check item of chart i's menu.
    QAction* Action(int chart) const { return actions_[chart]; }

    // The points of the run before the last one, chart by chart: empty until
    // two runs have ended.
    const QList<QPointF>& Points(int chart) const { return previous_[chart]; }

    void RunStarted(const RunSettings& settings) override;
    void RunEnded(const RunRecord& record) override;

  private:
    void Draw(int chart);

    std::array<TChart*, 3> charts_;
    std::array<QAction*, 3> actions_{};
    std::array<TLineSeries*, 3> series_{};
    std::array<QList<QPointF>, 3> last_;      // of the last run that ended
    std::array<QList<QPointF>, 3> previous_;  // of the run before it, drawn
};
