// The run's state in a line of the window, large enough for the back of a
// classroom and scaled with the window: "проход 3 из 7" while a run goes, then
// how it ended: "прогон завершён: предел времени", "прогон остановлен", or
// "прогон прерван: " and the error that ended it. The line shows in the
// classroom's modes (a presenter scale above 100 %, or a pace set) and when
// switched on in the window's menu; otherwise it stays hidden and the window
// looks as it always does. The title keeps saying the same.
#pragma once

#include <QObject>

#include "core/fit/search_run.h"

class QAction;
class QLabel;

class RunStatus : public QObject, public RunSink {
    Q_OBJECT
  public:
    // `line` is the window's label for it, hidden as built.
    RunStatus(QLabel* line, QObject* parent);

    // "Состояние прогона в окне", off at start.
    QAction* Action() const { return action_; }
    // A presenter scale above 100 % or a pace: the line shows without the menu.
    void SetClassroom(bool on);

    // The line that says the run waits its turn, shown with or without the
    // menu's item until the run starts; empty: the turn has come.
    void ShowAwaited(const QString& line);

    void RunStarted(const RunSettings& settings) override;
    void SampleTaken(const Sample& sample) override;
    void RunEnded(const RunRecord& record) override;

    // The texts of the line.
    static QString PassText(int pass, int passes);
    static QString EndText(const RunRecord& record);

  private:
    void UpdateShown();

    QLabel* line_;
    QAction* action_;
    bool classroom_ = false;
    bool awaited_ = false;  // the line says the run waits its turn
    int passes_ = 0;        // the passes the run takes unless it ends early
    int pass_ = 0;          // the pass under way
};
