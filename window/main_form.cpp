#include "window/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <functional>

#include "core/run_texts.h"
#include "core/settings.h"
#include "widgets/fonts.h"
#include "widgets/handler.h"
#include "widgets/message_box.h"
#include "widgets/program_icon.h"
#include "window/about_box.h"
#include "window/chart_overlays.h"
#include "window/comparison_window.h"
#include "window/exercises_menu.h"
#include "window/help_window.h"
#include "window/paced_run.h"
#include "window/pass_review.h"
#include "window/previous_run.h"
#include "window/reliability_mark.h"
#include "window/run_status.h"
#include "window/save_actions.h"
#include "window/settings_dialog.h"
#include "window/true_optimum.h"
#include "window/window_sink.h"

TForm1* Form1 = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                  const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAutoFillBackground(true);
    label->setWordWrap(false);
    label->move(left, top);
    label->adjustSize();  // a label takes the size of its text
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int top) {
    auto* edit = new QLineEdit(QString::fromLatin1(name), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(624, top, 121, 21);
    return edit;
}

TChart* MakeChart(QWidget* parent, const char* name, const QRect& geometry) {
    auto* chart = new TChart(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setGeometry(geometry);
    return chart;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(RunSettings{}, parent) {}

TForm1::TForm1(const RunSettings& settings, QWidget* parent)
    : QScrollArea(parent), samples_(settings.samplesPerPass), settings_(settings) {
    Form1 = this;
    BuildControls();
    ShowSettings();
    TakeNumberFormat();
    Guarded([this] { FormCreate(this); });
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::BuildControls() {
    SetUpWindow();
    auto* client = new QWidget();
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    BuildLabels(client);
    BuildTablesAndButtons(client);
    BuildEditsAndCharts(client);
    SetUpKeyboardAndNames();

    // The client area spans the extent of the controls; the window scrolls it.
    const QRect extent = client->childrenRect();
    client->resize(extent.right() + 1, extent.bottom() + 1);
    setWidget(client);
    RecordBaseLook();

    connect(Button1, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { Button1Click(Button1); }); });
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this] { Guarded([this] { CheckBox1Click(CheckBox1); }); });
    WireRunSinks(client);

    setGeometry(kOuterGeometry);
    StringGrid1->setFocus();
}

void TForm1::SetUpWindow() {
    setObjectName(QStringLiteral("Form1"));
    UpdateTitle();
    setWindowIcon(ProgramIcon());
    setFont(LayoutFont(QStringLiteral("MS Sans Serif"), 11));
    setFrameShape(QFrame::NoFrame);
    // The scroll area is no Tab stop of its own: the controls alone take the focus.
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TForm1::BuildLabels(QWidget* client) {
    const QFont caption = LayoutFont(QStringLiteral("Arial"), 16);
    const QFont coefficient = LayoutFont(QStringLiteral("Arial"), 19, true);
    const std::array<QString, 4> names = CoefficientNames();  // Q0, Q1, Q2, X*
    Label1 = MakeLabel(client, "Label1", 64, 8, SamplesTitle(), caption);
    Label2 = MakeLabel(client, "Label2", 352, 32, tr("Результат"), caption);
    Label3 = MakeLabel(client, "Label3", 304, 48, tr("перемножения матриц"), caption);
    // The two heading lines overlap by a few pixels; the upper one stays on top so
    // that its descenders are not cut by the lower one's background.
    Label2->raise();
    Label4 = MakeLabel(client, "Label4", 584, 224, names[3], coefficient);
    Label5 = MakeLabel(client, "Label5", 584, 64, names[0], coefficient);
    Label6 = MakeLabel(client, "Label6", 584, 104, names[1], coefficient);
    Label7 = MakeLabel(client, "Label7", 584, 144, names[2], coefficient);

    // Hidden as built: the run's state in large letters under the switch, and
    // the sign of an unreliable fit beside X*.
    statusLine_ = MakeLabel(client, "StatusLine", 32, 560, QString(),
                            LayoutFont(QStringLiteral("Arial"), 24, true));
    statusLine_->setWordWrap(true);
    statusLine_->resize(410, 64);
    statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statusLine_->hide();
    unreliableSign_ =
        MakeLabel(client, "UnreliableSign", 749, 224, QStringLiteral("!"), coefficient);
}

void TForm1::BuildTablesAndButtons(QWidget* client) {
    TStringGrid::Layout samples;
    samples.colCount = SampleColumn::kCount;
    samples.rowCount = samples_.RowCount();
    samples.colWidth = 40;
    samples.rowHeight = 30;
    StringGrid1 = new TStringGrid(samples, client);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(32, 32, 209, 345);

    Button1 = new QPushButton(tr("ПУСК"), client);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(LayoutFont(QStringLiteral("Arial"), 11));
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    Button1->setGeometry(80, 432, 121, 33);

    TStringGrid::Layout check;
    check.colCount = 3;
    check.rowCount = 3;
    check.colWidth = 40;
    check.rowHeight = 30;
    check.fixedColor = Qt::white;
    StringGrid2 = new TStringGrid(check, client);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGeometry(312, 72, 129, 97);

    CheckBox1 = new QCheckBox(MessagesCaption(true), client);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(88, 512, 105, 17);
}

void TForm1::BuildEditsAndCharts(QWidget* client) {
    Edit1 = MakeEdit(client, "Edit1", 64);
    Edit2 = MakeEdit(client, "Edit2", 104);
    Edit3 = MakeEdit(client, "Edit3", 144);
    Edit4 = MakeEdit(client, "Edit4", 224);

    Chart1 = MakeChart(client, "Chart1", QRect(464, 256, 400, 217));
    Chart2 = MakeChart(client, "Chart2", QRect(464, 472, 401, 201));
    Chart3 = MakeChart(client, "Chart3", QRect(464, 680, 393, 201));
    Series1 = Chart2->Series(0);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series2 = Chart3->Series(0);
    Series2->setObjectName(QStringLiteral("Series2"));
    // In the window the charts are as built; their pictures in the reports
    // name the lines and title the axes by their symbols.
    const QStringList xTitles = {QStringLiteral("x"), QStringLiteral("t"), QStringLiteral("t")};
    const QStringList yTitles = {QStringLiteral("q"), QStringLiteral("q"), QStringLiteral("x")};
    const QStringList names = {tr("q, замеры"), QStringLiteral("q"), QStringLiteral("x")};
    const std::array<TChart*, 3> charts{Chart1, Chart2, Chart3};
    for (int i = 0; i < 3; ++i) {
        charts[i]->SetPictureSize(charts[i]->size());
        charts[i]->Series(0)->SetName(names[i]);
        charts[i]->SetLabels({}, {xTitles[i], yTitles[i], true});
    }
}

void TForm1::SetUpKeyboardAndNames() {
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7}) {
        label->setFocusPolicy(Qt::NoFocus);
        label->setAccessibleName(label->text());
    }
    // What a screen reader says for the controls that have no caption of their own.
    StringGrid1->setAccessibleName(tr("Samples"));
    StringGrid2->setAccessibleName(tr("Check product"));
    Chart1->setAccessibleName(tr("q(x)"));
    Chart2->setAccessibleName(tr("q(t)"));
    Chart3->setAccessibleName(tr("x(t)"));
    Edit1->setAccessibleName(Label5->text());
    Edit2->setAccessibleName(Label6->text());
    Edit3->setAccessibleName(Label7->text());
    Edit4->setAccessibleName(Label4->text());
    new ReliabilityMark(Edit4, unreliableSign_);
    statusLine_->setFocusPolicy(Qt::NoFocus);
    unreliableSign_->setFocusPolicy(Qt::NoFocus);
    setTabOrder(StringGrid1, Button1);
    setTabOrder(Button1, StringGrid2);
    setTabOrder(StringGrid2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, CheckBox1);
}

// What follows the window's runs besides its controls: the q(x) chart's
// overlays, which follow each run as it goes, the previous run on each chart,
// and the saves, which keep the finished run. All are sinks of every run; this
// is where they are joined.
void TForm1::WireRunSinks(QWidget* client) {
    overlays_ = new ChartOverlays(Chart1);
    overlays_->ParabolaAction()->setObjectName(QStringLiteral("ShowParabola"));
    overlays_->CharacteristicAction()->setObjectName(QStringLiteral("ShowCharacteristic"));

    SaveTargets targets;
    static_cast<WindowControls&>(targets) = Controls();
    targets.client = client;
    previousRun_ = new PreviousRunOverlay({Chart1, Chart2, Chart3}, this);
    overlays_->ResidualsAction()->setObjectName(QStringLiteral("ShowResiduals"));
    targets.chartItems[0] = {overlays_->ParabolaAction(), overlays_->CharacteristicAction(),
                             overlays_->ResidualsAction()};
    for (int i = 0; i < 3; ++i) {
        targets.chartItems[i].append(previousRun_->Action(i));
    }
    auto* trueOptimum = new TrueOptimumOverlay(Chart3, this);
    targets.chartItems[2].append(trueOptimum->Action());

    // The run's settings, from the window's menus and on Ctrl+,.
    auto* editSettings = new QAction(tr("Настройки прогона…"), this);
    editSettings->setObjectName(QStringLiteral("EditSettings"));
    editSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    editSettings->setShortcutContext(Qt::WindowShortcut);
    connect(editSettings, &QAction::triggered, this,
            [this] { Guarded([this] { EditSettings(); }); });
    addAction(editSettings);
    ReviewTargets review;
    static_cast<WindowControls&>(review) = Controls();
    review.lastRun = [this]() -> const RunRecord& { return lastRun_; };
    passReview_ = new PassReview(review, this);
    connect(passReview_, &PassReview::ShownChanged, this, [this] { UpdateTitle(); });
    pacing_ = new PacedRun(this);
    runStatus_ = new RunStatus(statusLine_, this);
    connect(pacing_, &PacedRun::TurnAwaited, runStatus_, &RunStatus::ShowAwaited);
    UpdateClassroom();
    // The help's links to the exercises and the menu of exercises open them alike.
    // A link into the comparison's folder opens the comparison's window instead.
    const OpenSettingsFile openExercise = [this](const QString& file) {
        return IsComparisonSettingsFile(file) ? OpenComparisonWindow(this, file, scalePercent_)
                                              : OpenExercise(file);
    };
    QAction* help = NewHelpAction(this, openExercise);
    targets.windowItems = {editSettings,
                           passReview_->PreviousAction(),
                           passReview_->NextAction(),
                           pacing_->StopAction(),
                           help,
                           NewExercisesMenu(this, openExercise),
                           NewComparisonAction(this, [this] { return scalePercent_; }),
                           NewAboutAction(this)};
    targets.windowItems += ScaleActions();
    targets.windowItems += runStatus_->Action();
    targets.lastRun = [this]() -> const RunRecord& { return lastRun_; };
    targets.running = [this] { return running_; };
    saveActions_ = new SaveActions(targets);
    // The pacing comes last: a paced sample is painted once every sink has shown it.
    runFollowers_ = {overlays_,    previousRun_, trueOptimum, passReview_,
                     saveActions_, runStatus_,   pacing_};
}

// Settings other than the defaults show in the table's tooltip, one line
// each with its caption and value in the user's number format, and their
// captions after the window's title; with the defaults the window looks as it
// always does.
void TForm1::ShowSettings() {
    const std::vector<const SettingRow*> changed = ChangedSettingRows(settings_);
    if (changed.empty()) {
        Label1->setToolTip(QString());
    } else {
        const NumberFormat format = NumberFormat::FromLocale(QLocale());
        QStringList lines;
        for (const SettingRow* row : changed) {
            lines << QStringLiteral("%1: %2").arg(SettingCaption(*row),
                                                  SettingShownValue(*row, settings_, format));
        }
        Label1->setToolTip(SettingsTitle() + u':' + u'\n' + lines.join(u'\n'));
    }
    UpdateTitle();
    UpdateClassroom();
}

// A presenter scale above 100 % or a pace means a class is watching: the
// run's state shows in the window.
void TForm1::UpdateClassroom() {
    if (runStatus_ != nullptr) {
        runStatus_->SetClassroom(scalePercent_ > 100 || settings_.paceMs > 0);
    }
}

// The one place the title is made: the form's name, then what differs from a
// fresh window, in a fixed order: the variant and what was changed after it,
// or else the changed settings' captions (the student and the group aside);
// the run's end; the pass under review.
QString TForm1::MadeTitle() const {
    QString title = tr("Form1");
    QStringList captions;
    for (const SettingRow* row : ChangedSettingRows(settings_)) {
        if (row->use != SettingUse::Lab) {
            captions << SettingCaption(*row);
        }
    }
    if (settings_.variant != 0) {
        title += QStringLiteral(" — ") + VariantTitle(settings_);
    } else if (!captions.isEmpty()) {
        title = tr("%1 — изменены настройки: %2").arg(title, captions.join(QStringLiteral(", ")));
    }
    if (runEnd_ == RunEnd::Finished) {
        title = tr("%1 — прогон завершён").arg(title);
    } else if (runEnd_ == RunEnd::Stopped) {
        title = tr("%1 — прогон остановлен").arg(title);
    }
    // A scale or arrangement other than the step's window as built says so.
    if (fitMax_ == kMaxScalePercent) {
        title = tr("%1 — вписано в окно, %2 %").arg(title).arg(shownPercent_);
    } else if (shownPercent_ != scalePercent_) {
        title = tr("%1 — %2 % (крупнее не помещается: %3 %)")
                    .arg(title)
                    .arg(scalePercent_)
                    .arg(shownPercent_);
    } else if (arrangement_ != Arrangement::Described) {
        title = tr("%1 — %2 %").arg(title).arg(shownPercent_);
    }
    if (arrangement_ != Arrangement::Described) {
        title += QStringLiteral(": ") + ArrangementText(arrangement_);
    }
    if (passReview_ != nullptr && passReview_->Shown() > 0) {
        title = tr("%1 — проход %2 из %3")
                    .arg(title, QString::number(passReview_->Shown()),
                         QString::number(lastRun_.passes.size()));
    }
    return title;
}

void TForm1::UpdateTitle() {
    const QString title = MadeTitle();
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

void TForm1::SetSettings(const RunSettings& settings) {
    settings_ = settings;
    ShowSettings();
}

// A run reads its settings once, at its start; the dialog does not open while
// one goes, so that no key of the run can meet the dialog.
void TForm1::EditSettings() {
    if (running_) {
        return;
    }
    SettingsDialog dialog(settings_, this, scalePercent_ / 100.0);
    if (dialog.exec() == QDialog::Accepted) {
        SetSettings(dialog.Settings());
    }
}

QString TForm1::OpenExercise(const QString& path) {
    if (running_) {
        return tr(
            "Упражнение не открыто: идёт прогон. Дождитесь его конца или остановите его "
            "(Ctrl+.), затем откройте упражнение снова.");
    }
    SettingsDialog dialog(settings_, this, scalePercent_ / 100.0);
    if (dialog.LoadExercise(path) && dialog.exec() == QDialog::Accepted) {
        SetSettings(dialog.Settings());
    }
    return {};
}

// A changed number of samples per pass takes effect with the next run: the
// table and its grid are laid out anew for it.
void TForm1::FitTableToSettings() {
    if (samples_.RowCount() - 1 == settings_.samplesPerPass) {
        return;
    }
    samples_ = SampleTable(settings_.samplesPerPass, samples_.Format());
    InitSampleTable(samples_);
    FillUnitColumn(samples_);
    StringGrid1->SetRowCount(samples_.RowCount());
    for (int r = 0; r < samples_.RowCount(); ++r) {
        for (int c = 0; c < samples_.ColCount(); ++c) {
            StringGrid1->SetCell(c, r, QString());
        }
    }
    ShowSampleTable();
    if (shownPercent_ != 100 || arrangement_ != Arrangement::Described) {
        Arrange({arrangement_, shownPercent_}, arrangedFor_);  // the grid's size for its new rows
    }
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    CheckBox1->setChecked(kWindowMessagesDefault);
    InitSampleTable(samples_);
    FillUnitColumn(samples_);
    ShowSampleTable();
}

QString TForm1::MessagesCaption(bool checked) {
    return checked ? tr("С сообщениями") : tr("Без сообщений");
}

void TForm1::CheckBox1Click(QObject* /*Sender*/) {
    CheckBox1->setText(MessagesCaption(CheckBox1->isChecked()));
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    // No run inside a run: a press that reaches the button in a wait or a box
    // of the run (a screen reader's, a program's click()) does nothing.
    if (running_) {
        return;
    }
    // ПУСК runs the fit method; the perturbation method is not run here.
    if (settings_.method != SearchMethod::Fit) {
        ShowMessage(PerturbationNotHereText(), this);
        return;
    }
    // Another window's run goes: this one waits its turn (window/paced_run.h).
    if (!pacing_->TakeTurn([this] { Guarded(this, [this] { Button1Click(Button1); }); })) {
        return;
    }
    {
        // A change of the locale during the run (its message boxes and waits
        // turn the event loop) waits for the run's end: the run writes and
        // reads its texts with one separator throughout.
        running_ = true;
        struct AfterRun {
            TForm1* form;
            ~AfterRun() {
                form->running_ = false;
                if (form->localeChanged_) {
                    form->localeChanged_ = false;
                    form->TakeNumberFormat();
                }
            }
        } afterRun{this};
        passReview_->Leave();  // ПУСК starts from the state the last run ended in
        runEnd_ = RunEnd::None;
        UpdateTitle();
        Chart1->Series(0)->Clear();
        Chart2->Series(0)->Clear();
        Chart3->Series(0)->Clear();

        FitTableToSettings();
        RunSettings settings = settings_;
        settings.messages = CheckBox1->isChecked();
        WindowSink controlsSink(Controls(), samples_.Format());
        std::vector<RunSink*> sinks{&controlsSink};
        sinks.insert(sinks.end(), runFollowers_.begin(), runFollowers_.end());
        SinkList sink(std::move(sinks));
        lastRun_ = RunSearch(settings, samples_, sink);
    }
    if (lastRun_.stopped) {
        runEnd_ = RunEnd::Stopped;
    } else if (!lastRun_.error) {
        runEnd_ = RunEnd::Finished;
    }
    UpdateTitle();
    if (lastRun_.error) {
        std::rethrow_exception(lastRun_.error);  // to the error box, as from any handler
    }
}

WindowControls TForm1::Controls() {
    WindowControls controls;
    controls.window = this;
    controls.samples = StringGrid1;
    controls.check = StringGrid2;
    controls.edits = {Edit1, Edit2, Edit3, Edit4};
    controls.charts = {Chart1, Chart2, Chart3};
    return controls;
}

void TForm1::ShowSampleTable() {
    for (int r = 0; r < samples_.RowCount(); ++r) {
        for (int c = 0; c < samples_.ColCount(); ++c) {
            StringGrid1->SetCell(c, r, samples_.Cell(c, r));
        }
    }
}

// The separators of the user's locale, for the table's texts and the charts'
// labels alike; taken at start and whenever the locale changes, never while a
// run writes and reads its table: a change during a run is taken as it ends.
void TForm1::TakeNumberFormat() {
    const NumberFormat format = NumberFormat::FromLocale(QLocale());
    samples_.SetFormat(format);
    for (TChart* chart : {Chart1, Chart2, Chart3}) {
        chart->SetNumberFormat(format);
    }
}

void TForm1::Repaint() {
    repaint();
}

void TForm1::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (!placed_) {
        placed_ = true;
        // The frame is known only once the window system has decorated the window.
        QTimer::singleShot(0, this, [this] { FitOuterGeometry(); });
    }
}

// A window manager frames the window some time after it is shown, and only
// then is the frame's size known: the window is placed and sized again once,
// its frame counted, so that the whole frame, title bar included, has the
// layout's outer size (or stands on the screen, scaled up) as after Ctrl+0.
bool TForm1::event(QEvent* event) {
    const bool result = QScrollArea::event(event);
    const QEvent::Type type = event->type();
    if (placed_ && !framed_ &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate) &&
        windowHandle() != nullptr && !windowHandle()->frameMargins().isNull()) {
        framed_ = true;
        QTimer::singleShot(0, this, [this] { FitOuterGeometry(); });
    }
    return result;
}

void TForm1::FitOuterGeometry() {
    if (windowHandle() == nullptr ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        return;
    }
    framed_ = framed_ || !windowHandle()->frameMargins().isNull();
    move(DescribedPlace());
    ApplyStep(true);  // above 100 % or on a small screen, moved again as far as it asks
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        if (running_) {
            localeChanged_ = true;
        } else {
            TakeNumberFormat();
        }
    }
    QScrollArea::changeEvent(event);
}

// ---- Presenter scale ----

void TForm1::RecordBaseLook() {
    baseFont_ = font();
    baseClient_ = widget()->size();
    for (QObject* child : widget()->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            baseLook_.push_back({w, w->geometry(), w->font(), w->testAttribute(Qt::WA_SetFont)});
        }
    }
    // A sign of an unreliable fit shown while its part of the window is not.
    unreliableSign_->installEventFilter(this);
}

QList<QAction*> TForm1::ScaleActions() {
    auto make = [this](const char* name, const QString& text, QList<QKeySequence> keys,
                       std::function<void()> slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [slot] { Guarded(slot); });
        addAction(action);
        return action;
    };
    // One part or chart after another where they show one at a time; not in
    // the menus, the title names the keys.
    // Ctrl+PgDown and Ctrl+PgUp step through a run's passes.
    make("NextPage", tr("Следующая часть"), {QKeySequence(Qt::CTRL | Qt::Key_Tab)},
         [this] { TurnPage(+1); });
    make("PreviousPage", tr("Предыдущая часть"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
         [this] { TurnPage(-1); });
    return {make("ScaleUp", tr("Крупнее"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
                 [this] { StepScale(+1); }),
            make("ScaleDown", tr("Мельче"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                 [this] { StepScale(-1); }),
            make("ScaleReset", tr("Обычный размер"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                 [this] { SetScalePercent(100); }),
            make("ScaleFit", tr("Вписать в окно"), {}, [this] { FitScaleToWindow(); })};
}

void TForm1::SetScalePercent(int percent) {
    SetScale(percent, true);
}

void TForm1::SetScale(int percent, bool resizeWindow) {
    int step = kScaleSteps.front();
    for (int s : kScaleSteps) {
        if (std::abs(s - percent) < std::abs(step - percent)) {
            step = s;
        }
    }
    if (step != scalePercent_ || fitMax_ != 0) {
        scalePercent_ = step;
        fitMax_ = 0;
        ApplyStep(resizeWindow);
    }
}

// From a fitted scale between two steps, to the next step up or down.
void TForm1::StepScale(int by) {
    int to = by > 0 ? kScaleSteps.back() : kScaleSteps.front();
    for (int s : kScaleSteps) {
        if (by > 0 && s > scalePercent_) {
            to = std::min(to, s);
        }
        if (by < 0 && s < scalePercent_) {
            to = std::max(to, s);
        }
    }
    SetScalePercent(to);
}

void TForm1::FitScaleToWindow() {
    fitMax_ = kMaxScalePercent;
    Rearrange();  // the window keeps the size it was given
}

// The room the controls have: the client area of the window as it stands, or,
// for a window that grows with a step, of the outer size it is about to take.
QSize TForm1::ClientRoom(const QSize& outer) const {
    if (!outer.isValid()) {
        return maximumViewportSize();
    }
    const QMargins frame = windowHandle()->frameMargins();
    return QSize(outer.width() - frame.left() - frame.right(),
                 outer.height() - frame.top() - frame.bottom());
}

// The window's place on the screen it is shown on (the layout's place on a
// single screen).
QPoint TForm1::DescribedPlace() const {
    const QScreen* shownOn = windowHandle() != nullptr ? windowHandle()->screen() : screen();
    return (shownOn != nullptr ? shownOn->geometry().topLeft() : QPoint()) +
           kOuterGeometry.topLeft();
}

QRect TForm1::ScreenRoom() const {
    const QScreen* shownOn = windowHandle() != nullptr ? windowHandle()->screen() : screen();
    return shownOn != nullptr ? shownOn->availableGeometry() : QRect();
}

// A step: the window as built times the step where its whole extent fits the
// screen (at 100 % where the window as built fits it, scroll bar and all);
// otherwise the window takes the screen and the controls an arrangement that
// fits it. A window too small for the window as built at 100 % fits its
// controls to itself at 100 % or less, and goes on doing so when resized.
void TForm1::ApplyStep(bool resizeWindow) {
    const bool sized =
        resizeWindow && windowHandle() != nullptr &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const QRect screenRoom = ScreenRoom();
    const bool builtFits = screenRoom.isEmpty() || (kOuterGeometry.width() <= screenRoom.width() &&
                                                    kOuterGeometry.height() <= screenRoom.height());
    QSize outer;  // invalid: the window keeps its size
    ArrangementChoice choice;
    if (scalePercent_ == 100 && builtFits) {
        choice = {Arrangement::Described, 100};
    } else if (scalePercent_ == 100) {
        fitMax_ = 100;
        if (sized) {
            outer = kOuterGeometry.size().boundedTo(screenRoom.size());
        }
        choice = ArrangementToFit(ClientRoom(outer), baseClient_, fitMax_);
    } else {
        const QSize grown(qRound(kOuterGeometry.width() * scalePercent_ / 100.0),
                          qRound(kOuterGeometry.height() * scalePercent_ / 100.0));
        const QSize room =
            sized ? ClientRoom(screenRoom.isEmpty() ? grown : grown.boundedTo(screenRoom.size()))
                  : maximumViewportSize();
        if (ArrangementFits(Arrangement::Described, scalePercent_, room, baseClient_)) {
            choice = {Arrangement::Described, scalePercent_};
            outer = sized ? grown : QSize();
        } else {
            if (sized) {
                outer = screenRoom.isEmpty() ? grown : screenRoom.size();
            }
            choice = ArrangementForStep(scalePercent_, ClientRoom(outer), baseClient_);
        }
    }
    const bool wasFilling = arrangement_ != Arrangement::Described;
    Arrange(choice, ClientRoom(outer));
    if (!sized) {
        return;
    }
    if (choice.arrangement == Arrangement::Described && fitMax_ == 0) {
        if (wasFilling && scalePercent_ == 100) {
            move(DescribedPlace());  // back from the whole screen to the window's place
        }
        FitOuterSize();
        return;
    }
    resize(ClientRoom(outer));
    KeepOnScreen(outer);
}

// The arrangement for the window's client area as it is now: fitted to it, or
// for the step; the window's size stays.
void TForm1::Rearrange() {
    const QSize room = maximumViewportSize();
    const ArrangementChoice choice = fitMax_ != 0
                                         ? ArrangementToFit(room, baseClient_, fitMax_)
                                         : ArrangementForStep(scalePercent_, room, baseClient_);
    if (fitMax_ == kMaxScalePercent) {
        scalePercent_ = choice.percent;  // the steps go on from the fitted scale
    }
    Arrange(choice, room);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The window as built keeps its controls where they are; an arrangement
    // that fills the window follows it, once the resizing has settled.
    if ((fitMax_ != 0 || arrangement_ != Arrangement::Described) && !rearrangePending_ &&
        maximumViewportSize() != arrangedFor_) {
        rearrangePending_ = true;
        QTimer::singleShot(0, this, [this] {
            rearrangePending_ = false;
            if (maximumViewportSize() != arrangedFor_) {
                Guarded([this] { Rearrange(); });
            }
        });
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == unreliableSign_ && event->type() == QEvent::ShowToParent && !PanelShown()) {
        QMetaObject::invokeMethod(unreliableSign_, &QWidget::hide, Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(watched, event);
}

bool TForm1::PanelShown() const {
    return arrangement_ != Arrangement::Pages || page_ == 0;
}

void TForm1::TurnPage(int by) {
    if (pages_ == nullptr || !pages_->isVisible() || pages_->count() == 0) {
        return;
    }
    pages_->setCurrentIndex((pages_->currentIndex() + by + pages_->count()) % pages_->count());
}

// The tabs of the parts shown one at a time: the charts, or the panel and the charts.
void TForm1::SetUpPages() {
    const QStringList names = {tr("Таблицы"), Chart1->accessibleName(), Chart2->accessibleName(),
                               Chart3->accessibleName()};
    const QStringList wanted =
        arrangement_ == Arrangement::Pages
            ? names
            : (arrangement_ == Arrangement::ChartTabs ? names.mid(1) : QStringList());
    if (wanted.isEmpty()) {
        if (pages_ != nullptr) {
            pages_->hide();
        }
        return;
    }
    if (pages_ == nullptr) {
        pages_ = new QTabBar(widget());
        pages_->setObjectName(QStringLiteral("PresenterPages"));
        pages_->setFocusPolicy(Qt::NoFocus);
        pages_->setExpanding(false);
        pages_->setDrawBase(false);
        connect(pages_, &QTabBar::currentChanged, this, [this](int index) {
            if (index < 0 || settingUpPages_) {
                return;
            }
            page_ = arrangement_ == Arrangement::Pages ? index : index + 1;
            Guarded([this] { Arrange({arrangement_, shownPercent_}, arrangedFor_); });
        });
    }
    settingUpPages_ = true;
    QStringList now;
    for (int i = 0; i < pages_->count(); ++i) {
        now << pages_->tabText(i);
    }
    if (now != wanted) {
        while (pages_->count() > 0) {
            pages_->removeTab(0);
        }
        for (const QString& name : wanted) {
            pages_->addTab(name);
        }
    }
    if (arrangement_ == Arrangement::ChartTabs && page_ == 0) {
        page_ = 1;
    }
    pages_->setCurrentIndex(arrangement_ == Arrangement::Pages ? page_ : page_ - 1);
    settingUpPages_ = false;
    pages_->show();
    pages_->raise();
}

// Every font times the scale, and every control where the arrangement puts it:
// the window as built times the scale, or the panel and the charts filling
// `room`. The grids' cells and the charts' fonts, lines and markers follow
// the scale. A label is never narrower than its text. The message boxes and
// dialogs take the scaled font of the application.
void TForm1::Arrange(const ArrangementChoice& choice, const QSize& room) {
    arrangement_ = choice.arrangement;
    shownPercent_ = choice.percent;
    arrangedFor_ = room;
    const double s = shownPercent_ / 100.0;
    const bool asBuilt = shownPercent_ == 100;
    auto scaled = [s](const QFont& base) { return ScaledFont(base, s); };
    if (!baseAppFont_.family().isEmpty() || !asBuilt) {
        if (baseAppFont_.family().isEmpty()) {
            baseAppFont_ = QApplication::font();
        }
        QApplication::setFont(asBuilt ? baseAppFont_ : scaled(baseAppFont_));
    }
    setFont(asBuilt ? baseFont_ : scaled(baseFont_));
    for (const BaseLook& b : baseLook_) {
        if (b.ownFont) {
            b.widget->setFont(asBuilt ? b.font : scaled(b.font));
        }
    }
    auto at = [s](const QRect& g, const QPoint& offset = {}) {
        return QRect(qRound(g.x() * s) + offset.x(), qRound(g.y() * s) + offset.y(),
                     qRound(g.width() * s), qRound(g.height() * s));
    };
    auto place = [&](const BaseLook& b, QRect r) {
        if (auto* label = qobject_cast<QLabel*>(b.widget); label != nullptr && !label->wordWrap()) {
            r.setSize(r.size().expandedTo(b.widget->sizeHint()));
        }
        if (auto* grid = qobject_cast<TStringGrid*>(b.widget)) {
            r.setSize(grid->ScaledSize(b.geometry.size(), s));  // every cell whole, as built
        }
        if (auto* chart = qobject_cast<TChart*>(b.widget)) {
            chart->SetScale(s, r);  // one layout for the new scale and size
        } else {
            b.widget->setGeometry(r);
        }
    };
    const bool marked = Edit4->toolTip().contains(UnreliableText());
    if (arrangement_ == Arrangement::Described) {
        SetUpPages();
        for (const BaseLook& b : baseLook_) {
            place(b, at(b.geometry));
            if (b.widget != statusLine_ && b.widget != unreliableSign_) {
                b.widget->show();
            }
        }
        unreliableSign_->setVisible(marked);
        widget()->resize(qRound(baseClient_.width() * s), qRound(baseClient_.height() * s));
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        ArrangeToFill(room, s, at, place, marked);
    }
    for (TStringGrid* grid : {StringGrid1, StringGrid2}) {
        grid->SetScale(s);
    }
    UpdateClassroom();
    UpdateTitle();
}

void TForm1::ArrangeToFill(const QSize& room, double s,
                           const std::function<QRect(const QRect&, const QPoint&)>& at,
                           const std::function<void(const BaseLook&, QRect)>& place, bool marked) {
    // No scroll bar: the arrangement fills the room (at the smallest fitted
    // scale, a room smaller still scrolls).
    const bool fits = ArrangementFits(arrangement_, shownPercent_, room, baseClient_);
    setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const QSize client =
        room.expandedTo(QSize(qCeil(kPanelSize.width() * s), qCeil(kPanelSize.height() * s)));
    widget()->resize(client);
    SetUpPages();
    const int gap = qRound(kGap * s);
    const int panelWidth = qRound(kPanelSize.width() * s);
    const int barHeight = qRound(kTabBarHeight * s);
    const bool pages = arrangement_ == Arrangement::Pages;
    const QPoint panelAt(0, pages ? barHeight : 0);
    const QHash<QString, QRect>& places = PanelPlaces();
    std::array<QRect, 3> charts;
    int chartShown = -1;  // in Beside all three; otherwise the one shown, if any
    if (arrangement_ == Arrangement::Beside) {
        const int left = panelWidth;
        const int height = (client.height() - 4 * gap) / 3;
        for (int i = 0; i < 3; ++i) {
            charts[i] = QRect(left, gap + i * (height + gap), client.width() - left - gap, height);
        }
    } else {
        const int left = pages ? gap : panelWidth;
        const int top = barHeight + gap;
        const int bottom = client.height() - gap - (pages ? qRound(kStatusStrip * s) : 0);
        chartShown = page_ - 1;
        for (QRect& r : charts) {
            r = QRect(left, top, client.width() - left - gap, bottom - top);
        }
        if (pages_ != nullptr) {
            pages_->setGeometry(left, 0, client.width() - left - gap, barHeight);
        }
    }
    const std::array<TChart*, 3> chartWidgets{Chart1, Chart2, Chart3};
    const bool panelShown = PanelShown();
    for (const BaseLook& b : baseLook_) {
        const auto chart = std::find(chartWidgets.begin(), chartWidgets.end(), b.widget);
        if (chart != chartWidgets.end()) {
            const int i = static_cast<int>(chart - chartWidgets.begin());
            place(b, charts[i]);
            b.widget->setVisible(arrangement_ == Arrangement::Beside || chartShown == i);
            continue;
        }
        // At its place in the panel, at its size as built.
        QRect r =
            at(QRect(places.value(b.widget->objectName()).topLeft(), b.geometry.size()), panelAt);
        if (b.widget == statusLine_ && pages) {
            // Under every part, across the window.
            r = QRect(gap, client.height() - qRound(kStatusStrip * s), client.width() - 2 * gap,
                      qRound((kStatusStrip - kGap) * s));
        }
        place(b, r);
        if (b.widget == unreliableSign_) {
            b.widget->setVisible(panelShown && marked);
        } else if (b.widget != statusLine_) {
            b.widget->setVisible(panelShown);
        }
    }
}

// The outer size, frame included: the layout's at 100 %, times the scale
// above it, up to the screen's room.
void TForm1::FitOuterSize() {
    const QMargins frame = windowHandle()->frameMargins();
    if (scalePercent_ == 100) {
        resize(kOuterGeometry.width() - frame.left() - frame.right(),
               kOuterGeometry.height() - frame.top() - frame.bottom());
        return;
    }
    const double s = scalePercent_ / 100.0;
    QSize outer(qRound(kOuterGeometry.width() * s), qRound(kOuterGeometry.height() * s));
    if (const QScreen* screen = windowHandle()->screen()) {
        outer = outer.boundedTo(screen->availableGeometry().size());
    }
    resize(outer.width() - frame.left() - frame.right(),
           outer.height() - frame.top() - frame.bottom());
    KeepOnScreen(outer);
}

// A window grown past 100 % moves up and left as far as it takes to stand
// whole on the screen, its scroll bars included; at 100 % it stays where the
// layout puts it.
void TForm1::KeepOnScreen(const QSize& outer) {
    const QScreen* screen = windowHandle()->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QPoint at = pos();
    const QPoint inside(std::max(room.left(), std::min(at.x(), room.right() + 1 - outer.width())),
                        std::max(room.top(), std::min(at.y(), room.bottom() + 1 - outer.height())));
    if (inside != at) {
        move(inside);
    }
}
