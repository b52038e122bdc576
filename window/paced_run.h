// A run that a class can follow and the teacher can stop. With a pace, each
// sample is painted as it arrives and the run waits that long; after each
// pass it waits its pause. A wait keeps the window from taking input, as a
// box's modal loop does, while the window stays painted, so that nothing but
// the stop keys works during it:
//   Esc      during a wait (a pace's or a pause's), no dialog open;
//   Ctrl+.   (or Ctrl+Break) at any moment of a run, a box of the run included:
//            the box closes and the run stops.
// The run then ends at its next sample, or after the box or the pause, with
// every sample so far and the last completed fit. The keys close only the
// run's own message boxes: any other dialog keeps its keys and its answer.
// The window's menu lists the keys under "Остановить прогон"; a close
// request during a wait is refused.
#pragma once

#include <QObject>

#include "core/fit/search_run.h"

class QAction;
class QEventLoop;
class QKeyEvent;
class QWidget;

class PacedRun : public QObject, public RunSink {
    Q_OBJECT
  public:
    explicit PacedRun(QWidget* window);

    void RunStarted(const RunSettings& settings) override;
    void Paced(int milliseconds) override;
    void Pause(int milliseconds) override;
    bool StopAsked() override { return stopAsked_; }
    void RunEnded(const RunRecord& record) override;

    // "Остановить прогон" with its keys, enabled while a run goes.
    QAction* StopAction() const { return stop_; }
    // Asks the running run to stop; the open box of the run, if any, closes.
    void Stop();

    bool Running() const { return running_; }
    bool Waiting() const { return wait_ != nullptr; }

    // Whether a key is Ctrl+. or Ctrl+Break, which stop a run anywhere in it.
    // On X11 Ctrl+Break comes as key 0, known by its key symbol alone.
    static bool IsStopKey(const QKeyEvent& key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool InWindow(QObject* watched) const;
    void Wait(int milliseconds);

    QWidget* window_;
    QAction* stop_;
    bool running_ = false;
    bool stopAsked_ = false;
    QEventLoop* wait_ = nullptr;  // the wait going on, or none
};
