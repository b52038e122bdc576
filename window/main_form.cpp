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
#include <QTimer>
#include <QWindow>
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
    if (scalePercent_ != 100) {
        ApplyScale(false);  // the grid's size for its new rows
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
    move(kOuterGeometry.topLeft());
    FitOuterSize();  // above 100 %, moved again as far as the screen asks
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
    if (step != scalePercent_) {
        scalePercent_ = step;
        ApplyScale(resizeWindow);
    }
}

void TForm1::StepScale(int by) {
    const auto* at = std::find(kScaleSteps.begin(), kScaleSteps.end(), scalePercent_);
    const int index = std::clamp(static_cast<int>(at - kScaleSteps.begin()) + by, 0,
                                 static_cast<int>(kScaleSteps.size()) - 1);
    SetScalePercent(kScaleSteps[index]);
}

void TForm1::FitScaleToWindow() {
    const QSize room = maximumViewportSize();
    int fit = kScaleSteps.front();
    for (int s : kScaleSteps) {
        if (qRound(baseClient_.width() * s / 100.0) <= room.width() &&
            qRound(baseClient_.height() * s / 100.0) <= room.height()) {
            fit = s;
        }
    }
    SetScale(fit, false);  // the window keeps the size it was given
}

// Every position, size and font times the scale, drawn anew at that size;
// the grids' cells and the charts' fonts, lines and markers with them. A
// label is never narrower than its text. The message boxes and dialogs take
// the scaled font of the application.
void TForm1::ApplyScale(bool resizeWindow) {
    const double s = scalePercent_ / 100.0;
    auto scaled = [s](const QFont& base) { return ScaledFont(base, s); };
    if (!baseAppFont_.family().isEmpty() || scalePercent_ != 100) {
        if (baseAppFont_.family().isEmpty()) {
            baseAppFont_ = QApplication::font();
        }
        QApplication::setFont(scalePercent_ == 100 ? baseAppFont_ : scaled(baseAppFont_));
    }
    setFont(scalePercent_ == 100 ? baseFont_ : scaled(baseFont_));
    for (const BaseLook& b : baseLook_) {
        if (b.ownFont) {
            b.widget->setFont(scalePercent_ == 100 ? b.font : scaled(b.font));
        }
        const QRect& g = b.geometry;
        QRect r(qRound(g.x() * s), qRound(g.y() * s), qRound(g.width() * s),
                qRound(g.height() * s));
        if (auto* label = qobject_cast<QLabel*>(b.widget); label != nullptr && !label->wordWrap()) {
            r.setSize(r.size().expandedTo(b.widget->sizeHint()));
        }
        if (auto* grid = qobject_cast<TStringGrid*>(b.widget)) {
            r.setSize(grid->ScaledSize(g.size(), s));  // every cell whole, as built
        }
        if (auto* chart = qobject_cast<TChart*>(b.widget)) {
            chart->SetScale(s, r);  // one layout for the new scale and size
        } else {
            b.widget->setGeometry(r);
        }
    }
    for (TStringGrid* grid : {StringGrid1, StringGrid2}) {
        grid->SetScale(s);
    }
    widget()->resize(qRound(baseClient_.width() * s), qRound(baseClient_.height() * s));
    UpdateClassroom();
    // The outer size grows with the scale, up to the screen; then the window scrolls.
    if (!resizeWindow || windowHandle() == nullptr ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        return;
    }
    FitOuterSize();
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
