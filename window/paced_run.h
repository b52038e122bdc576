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
//
// Each window has its own: the keys stop the run of the window they are
// pressed in (or in a dialog or the help that window opened), never another window's. One
// run goes at a time in the whole program: a run's waits and boxes turn the
// event loop, and a run started inside them would hold the first one still
// until its own end. A window whose run is asked for while another window's
// goes waits its turn (TakeTurn), says so, and starts once that run has ended.
#pragma once

#include <QObject>
#include <functional>

#include "core/fit/search_run.h"

class QAction;
class QEventLoop;
class QKeyEvent;
class QWidget;

class PacedRun : public QObject, public RunSink {
    Q_OBJECT
  public:
    explicit PacedRun(QWidget* window);
    ~PacedRun() override;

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

    // True when no window's run goes: the caller starts its run now. Else
    // `start` is kept (in place of one kept before) and called once the run
    // going has ended and this window's turn has come, and TurnAwaited says
    // so meanwhile.
    bool TakeTurn(std::function<void()> start);
    // The run going in any window, if any.
    static const PacedRun* Going();

    // Whether a key is Ctrl+. or Ctrl+Break, which stop a run anywhere in it.
    // On X11 Ctrl+Break comes as key 0, known by its key symbol alone.
    static bool IsStopKey(const QKeyEvent& key);

  signals:
    // The line that says the window's run waits its turn; empty once it starts.
    void TurnAwaited(const QString& line);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool InWindow(QObject* watched) const;
    bool OfWindow(QObject* watched) const;
    void Wait(int milliseconds);
    static void NextTurn();

    QWidget* window_;
    QAction* stop_;
    bool running_ = false;
    bool stopAsked_ = false;
    QEventLoop* wait_ = nullptr;     // the wait going on, or none
    std::function<void()> waiting_;  // the run that waits its turn, or none
};
