// The main window: the sample table, the check table, the start button, the
// messages switch, the edit boxes for the fitted values and three charts, at
// the fixed places of the program's layout. Constructing it sets Form1 first,
// builds every control, then runs FormCreate; it does not show the window.
#pragma once

#include <QFont>
#include <QScrollArea>
#include <array>
#include <functional>
#include <vector>

#include "core/fit/sample_table.h"
#include "core/fit/search_run.h"
#include "core/presenter_scale.h"
#include "widgets/chart.h"
#include "widgets/string_grid.h"
#include "window/presenter_layout.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class ChartOverlays;
class PacedRun;
class PassReview;
class PreviousRunOverlay;
class RunStatus;
class SaveActions;
struct WindowControls;

class TForm1 : public QScrollArea {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    // With settings other than the defaults: the table has their samples per
    // pass, and the runs use them.
    explicit TForm1(const RunSettings& settings, QWidget* parent = nullptr);
    ~TForm1() override;

    TStringGrid* StringGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    TChart* Chart1 = nullptr;
    TChart* Chart2 = nullptr;
    TChart* Chart3 = nullptr;
    TLineSeries* Series1 = nullptr;
    TLineSeries* Series2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);

    // The settings of the next run, and the dialog that edits them; the dialog
    // does not open while a run goes.
    const RunSettings& Settings() const { return settings_; }
    void SetSettings(const RunSettings& settings);
    void EditSettings();
    // An exercise: its settings file in the dialog, over the defaults, with
    // the pace and the pause kept as they are (KeepPresentation); applied on
    // OK. What the help's links and any list of exercises call. While a run
    // goes nothing opens, and the line returned says why; empty otherwise.
    QString OpenExercise(const QString& path);
    // A run of ПУСК is going (its waits and boxes included).
    bool Running() const { return running_; }
    void CheckBox1Click(QObject* Sender);

    // Paints what is pending in the window before returning.
    void Repaint();

    // How the last run ended, as the window shows it until the next ПУСК:
    // nothing for a run that ended in the error box (or none yet).
    enum class RunEnd { None, Finished, Stopped };
    RunEnd LastRunEnd() const { return runEnd_; }
    // The title, made from the window's state: changed settings, the run's
    // end, the pass under review. Made anew whenever one of them changes.
    QString MadeTitle() const;
    // Presenter scale: the whole window drawn larger, in steps from 100 %
    // to 300 %, on Ctrl+= (Ctrl++), Ctrl+− and Ctrl+0 and in the window's
    // menu; 100 % is the window as built. Not kept between starts.
    static constexpr auto kScaleSteps = kPresenterScaleSteps;
    int ScalePercent() const { return scalePercent_; }
    void SetScalePercent(int percent);  // to the nearest step
    void StepScale(int by);             // +1 larger, -1 smaller
    // "Вписать в окно": the largest arrangement and scale (presenter_layout.h)
    // with which everything fits the window's client area as it is; followed
    // as the window is resized, until the next step.
    void FitScaleToWindow();
    // Where a step cannot show the window as built whole, the controls are
    // arranged to fit (presenter_layout.h), at the scale shown, which is below
    // the step where even one part at a time does not fit it.
    Arrangement CurrentArrangement() const { return arrangement_; }
    int ShownPercent() const { return shownPercent_; }
    // The parts shown one at a time: the next or previous one (Ctrl+Tab, Ctrl+Shift+Tab).
    void TurnPage(int by);

    // What stops a run, and the wait of a paced run.
    PacedRun* Pacing() const { return pacing_; }
    // The line of the run's state, hidden unless the class is meant to see it.
    QLabel* StatusLine() const { return statusLine_; }
    // The sign beside X* of a fit that is not reliable.
    QLabel* UnreliableSign() const { return unreliableSign_; }

    // The texts that the sample grid shows and the fit reads back.
    const SampleTable& Samples() const { return samples_; }
    // The record of the last run, every sample of every pass; empty before the first.
    const RunRecord& LastRun() const { return lastRun_; }

    // The controls a run is shown in: the window's sink, the review of passes
    // and the saves take them.
    WindowControls Controls();

    // The caption of the messages switch for its state.
    static QString MessagesCaption(bool checked);

    // Shown at this place with this outer size, frame included.
    static constexpr QRect kOuterGeometry{63, 56, 898, 780};

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct BaseLook;
    void BuildControls();
    void SetUpWindow();
    void BuildLabels(QWidget* client);
    void BuildTablesAndButtons(QWidget* client);
    void BuildEditsAndCharts(QWidget* client);
    void SetUpKeyboardAndNames();
    void WireRunSinks(QWidget* client);
    void FitOuterGeometry();
    void FitOuterSize();
    void KeepOnScreen(const QSize& outer);
    void ShowSampleTable();
    void TakeNumberFormat();
    void ShowSettings();
    void FitTableToSettings();
    void UpdateTitle();
    void UpdateClassroom();
    void RecordBaseLook();
    void SetScale(int percent, bool resizeWindow);
    void ApplyStep(bool resizeWindow);
    void Rearrange();
    void Arrange(const ArrangementChoice& choice, const QSize& room);
    void ArrangeToFill(const QSize& room, double s,
                       const std::function<QRect(const QRect&, const QPoint&)>& at,
                       const std::function<void(const BaseLook&, QRect)>& place, bool marked);
    void SetUpPages();
    bool PanelShown() const;
    QSize ClientRoom(const QSize& outer) const;
    QRect ScreenRoom() const;
    QPoint DescribedPlace() const;
    QList<QAction*> ScaleActions();

    bool placed_ = false;
    bool framed_ = false;         // the window's place and size count the window manager's frame
    bool running_ = false;        // a run of ПУСК is going
    bool localeChanged_ = false;  // the locale changed during it
    SampleTable samples_;
    RunSettings settings_;
    RunRecord lastRun_;
    ChartOverlays* overlays_ = nullptr;  // the q(x) chart's extra series
    PreviousRunOverlay* previousRun_ = nullptr;
    PassReview* passReview_ = nullptr;  // stepping through the last run's passes
    PacedRun* pacing_ = nullptr;        // the paced wait and the stop keys
    QLabel* statusLine_ = nullptr;
    RunStatus* runStatus_ = nullptr;
    QLabel* unreliableSign_ = nullptr;
    RunEnd runEnd_ = RunEnd::None;
    // Each control of the client area as built, for the presenter scale.
    struct BaseLook {
        QWidget* widget;
        QRect geometry;
        QFont font;
        bool ownFont;
    };
    std::vector<BaseLook> baseLook_;
    QFont baseFont_;
    QSize baseClient_;
    QFont baseAppFont_;
    int scalePercent_ = 100;  // the step, or the fitted scale
    int shownPercent_ = 100;  // the scale the controls are drawn at
    int fitMax_ = 0;          // fitted to the window up to this scale; 0, a step
    Arrangement arrangement_ = Arrangement::Described;
    QSize arrangedFor_;  // the client area the arrangement fills
    bool rearrangePending_ = false;
    QTabBar* pages_ = nullptr;  // the parts shown one at a time, made when first needed
    int page_ = 0;              // 0 the panel, 1 to 3 the charts
    bool settingUpPages_ = false;
    SaveActions* saveActions_ = nullptr;  // context menus and saves
    std::vector<RunSink*> runFollowers_;  // sinks of every run besides the controls
};

extern TForm1* Form1;
