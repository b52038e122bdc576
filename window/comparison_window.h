// "Сравнение методов": a window of its own in which both methods of extremum
// search run on the same settings (core/comparison/comparison.h), side by
// side: ПУСК; "Параметры…", the run's settings dialog on the comparison's
// settings (the plant and the fit method on one tab, the perturbation method
// on the other); three charts (window/comparison_charts.h); under them the
// table of each method's figures: how its run ended, its samples, the settle
// time, the RMS tracking error over the last half and the search loss, "—"
// where a figure cannot be had; and "Сохранить отчёт…" (HTML or PDF, with the
// charts).
//
// The comparison runs beside the window's event loop, so the window answers
// input while a long one is worked out; its samples are then drawn in slices
// of a few milliseconds each. With a pace, one sample of each method is drawn
// per step and the window waits the pace, as the main window's paced run
// does; the same keys stop it (window/paced_run.h): Esc during a wait, Ctrl+.
// or Ctrl+Break at any moment. A stopped comparison keeps what was shown: its
// figures are those of the samples drawn, and each method cut short reads as
// stopped. The fit method runs without its boxes; an error that ended it (the
// default plant's division by zero) is its ending in the table.
// The presenter scale is the main window's: Ctrl+= (Ctrl++), Ctrl+- and Ctrl+0;
// at any scale the table of figures shows whole and the window stands on its
// screen, the charts shown one at a time where three do not fit.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/comparison/comparison.h"
#include "core/presenter_scale.h"
#include "core/translations.h"

class QAction;
class QPushButton;
class QTabBar;
class QTableWidget;
class ComparisonCharts;
class PacedRun;

class ComparisonWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ComparisonWindow(const RunSettings& settings, QWidget* parent = nullptr);
    ~ComparisonWindow() override;

    const RunSettings& Settings() const { return settings_; }
    void SetSettings(const RunSettings& settings);
    // "Параметры…": the settings dialog on the comparison's settings, applied on OK.
    void EditSettings();

    // ПУСК: runs the comparison and shows it; returns once it is shown whole,
    // stopped, or ended by an error outside the methods' own (to the error box).
    void Run();
    bool Running() const { return running_; }
    // The comparison as shown by the last ПУСК; none before the first.
    const std::optional<ComparisonRecord>& Shown() const { return shown_; }

    // "Сохранить отчёт…": HTML, or PDF for a name ending in .pdf, with the
    // charts as they stand; written whole or not at all.
    void SaveReport();

    ComparisonCharts* Charts() const { return charts_; }
    QTableWidget* Figures() const { return figures_; }
    QPushButton* RunButton() const { return run_; }
    PacedRun* Pacing() const { return pacing_; }

    int ScalePercent() const { return scalePercent_; }
    // The charts one at a time under tabs (Ctrl+Tab, Ctrl+Shift+Tab), where the
    // screen has no room for all three at the scale.
    bool OneChartAtATime() const { return oneChartAtATime_; }
    void SetScalePercent(int percent);  // to the nearest step
    void StepScale(int by);             // +1 larger, -1 smaller

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    QList<QAction*> ScaleActions();
    void UpdateControls();
    // `wanted` made to fit the screen the window is on, with room for its frame.
    QSize OnScreen(const QSize& wanted) const;
    void ShowFigures();
    void TakeNumberFormat();
    // The figures' column heads: the methods, the fit method with its solver.
    void ShowMethodNames();
    void FitToScreen();
    int FitFiguresHeight();
    void MoveOnScreen();
    void KeepWholeOnScreen();
    void ShowChartsAsFit();
    void TurnChart(int by);
    ComparisonRecord Compute(const RunSettings& settings);

    RunSettings settings_;
    std::optional<ComparisonRecord> shown_;
    QDateTime finished_;
    NumberFormat format_;
    bool running_ = false;
    bool localeChanged_ = false;  // the locale changed during a comparison
    ComparisonCharts* charts_ = nullptr;
    QTableWidget* figures_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* save_ = nullptr;
    PacedRun* pacing_ = nullptr;
    int scalePercent_ = 100;
    QFont baseFont_;
    QSize baseSize_;
    QTabBar* chartTabs_ = nullptr;  // one chart at a time where three do not fit
    bool oneChartAtATime_ = false;
    bool figuresPending_ = false;
};

// The comparison as shown up to its first `count` samples of each method:
// each method with more samples stopped there, with the figures of what is left.
ComparisonRecord ShownPart(const ComparisonRecord& record, size_t count);

// The settings the comparison opens on: the defaults with the comparison's
// own settings, built into the program (core/program_files.h), over them; the
// defaults, after the error box, when the program lacks them.
RunSettings ComparisonPresetSettings(QWidget* parent = nullptr);

// Shows the comparison's window (one at a time, raised when it is open), on
// its preset, or on the settings file `path` over the defaults; a window it
// opens starts at the presenter scale `scalePercent`. Returns empty, or the
// line that says why nothing opened (a comparison goes).
QString OpenComparisonWindow(QWidget* owner, const QString& path = {}, int scalePercent = 100);
// Whether `path` (canonical) is a settings file of the comparison's folder in
// the help's folder `helpFolder`, which opens in the comparison's window.
bool IsComparisonSettingsFile(const QString& path, const QString& helpFolder = HelpFolder());
// The open comparison window, if any.
ComparisonWindow* OpenedComparisonWindow();

// The menu item "Сравнение методов" of `window`, which opens the comparison's
// window at the presenter scale `scalePercent` gives.
QAction* NewComparisonAction(QWidget* window, std::function<int()> scalePercent);
