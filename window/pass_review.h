// Stepping back through the passes of the last run: Ctrl+PgUp and Ctrl+PgDn
// (and the window's menu) show a pass as the window stood when its fit ended:
// the sample table with the pass's samples, the check table, Edit1-Edit4 and
// their tooltips (each value ± its standard error) as that fit left them, and the pass's points
// marked on the charts; the window's title gains " — проход 1 из 2" when ShownChanged tells it.
// Any other key, or ПУСК, goes back to the state the run ended in, exactly. Without stepping
// nothing changes.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/fit/search_run.h"
#include "window/window_controls.h"

class QAction;
class QLineEdit;
class QWidget;
class TChart;
class TLineSeries;
class TStringGrid;

// The window's controls (its keys step, and any other key of it ends the
// review), and the run they show.
struct ReviewTargets : WindowControls {
    std::function<const RunRecord&()> lastRun;
};

// A sink of the window's runs: it keeps how the check table and the edit
// boxes stood when each pass's fit ended; the samples come from the record.
class PassReview : public QObject, public RunSink {
    Q_OBJECT
  public:
    explicit PassReview(const ReviewTargets& targets, QObject* parent);

    void RunStarted(const RunSettings& settings) override;
    void PassFitted(int pass, const PassFit& fit) override;
    void RunEnded(const RunRecord& record) override;

    QAction* PreviousAction() const { return previous_; }
    QAction* NextAction() const { return next_; }

    // The pass shown, from 1; 0 when the window shows the run's final state.
    int Shown() const { return shown_; }
    void Step(int by);
    // Back to the state the run ended in; nothing when no pass is shown.
    void Leave();

  signals:
    // The pass shown has changed, or the review has ended.
    void ShownChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct State {
        QStringList samples;  // the sample grid's cells, row by row; empty: not kept
        QStringList check;    // the check grid's cells, row by row
        std::array<QString, 4> edits;
        std::array<QString, 4> tips;  // the edits' tooltips: each value ± its error
    };
    State Capture(bool withSamples) const;
    void Restore(const State& state);
    void ShowPass(int pass);

    ReviewTargets t_;
    QAction* previous_;
    QAction* next_;
    int shown_ = 0;
    State final_;            // what the window showed when the review began
    QList<State> afterFit_;  // check table and edits as each pass's fit left them
    std::array<TLineSeries*, 3> marks_{};
};
