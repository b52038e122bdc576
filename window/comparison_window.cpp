#include "window/comparison_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <utility>

#include "core/program_files.h"
#include "core/run_texts.h"
#include "core/settings_file.h"
#include "report/comparison_report.h"
#include "report/method_documents.h"
#include "widgets/chart.h"
#include "widgets/fonts.h"
#include "widgets/handler.h"
#include "widgets/message_box.h"
#include "widgets/program_icon.h"
#include "window/comparison_charts.h"
#include "window/paced_run.h"
#include "window/save_actions.h"
#include "window/settings_dialog.h"

namespace {

// Each chart's size at 100 %, and the table's rows under them.
constexpr QSize kChartSize(860, 240);
// Below this height at 100 % a chart is no longer read: one shows at a time.
constexpr int kChartMinimumHeight = 110;
// What a window manager's frame usually takes of the screen: its borders and title bar.
constexpr QSize kFrameAllowance(16, 40);
// The longest the window adds samples to its charts before it takes its input
// again, and the most samples of each method it adds in one go: the charts lay
// out the new points when the loop takes them up (the legend measures the text
// of every new value), which costs about a microsecond a point a chart, so
// that a turn of the loop stays within a few tens of milliseconds and the
// window answers within a tenth of a second.
constexpr int kDrawSliceMs = 20;
constexpr size_t kDrawnPerTurn = 8192;
// How often a running comparison looks for the user's stop.
constexpr int kStopPollMs = 10;

// The sinks of the comparison worked out beside the window: they let every
// event pass and stop their method when the window asks.
class StopFitSink : public RunSink {
  public:
    explicit StopFitSink(const std::atomic<bool>& stop) : stop_(stop) {}
    bool StopAsked() override { return stop_.load(); }

  private:
    const std::atomic<bool>& stop_;
};

class StopPerturbationSink : public PerturbationSink {
  public:
    explicit StopPerturbationSink(const std::atomic<bool>& stop) : stop_(stop) {}
    bool StopAsked() override { return stop_.load(); }

  private:
    const std::atomic<bool>& stop_;
};

QPointer<ComparisonWindow>& Opened() {
    static QPointer<ComparisonWindow> window;
    return window;
}

// The settings of the file at `path` over the defaults, read as the settings
// dialog's "Открыть…" reads a file; none, after its error box, when refused.
std::optional<RunSettings> SettingsOfFile(const QString& path, QWidget* parent) {
    SettingsDialog dialog(RunSettings{}, parent);
    if (!dialog.LoadFile(path)) {
        return std::nullopt;
    }
    return dialog.Settings();
}

}  // namespace

ComparisonRecord ShownPart(const ComparisonRecord& record, size_t count) {
    ComparisonRecord c = record;
    if (record.tracks[kFitMethod].size() > count) {
        c.fit.passes.clear();
        size_t left = count;
        for (const PassRecord& pass : record.fit.passes) {
            if (left == 0) {
                break;
            }
            PassRecord part = pass;
            if (part.samples.size() > left) {
                // The pass's fit comes after its last sample, which was not shown.
                part.samples.resize(left);
                part.fit = PassFit{};
                part.fitted = false;
            }
            left -= part.samples.size();
            c.fit.passes.push_back(std::move(part));
        }
        c.fit.stopped = true;
        c.fit.ending.clear();
        c.fit.error = nullptr;
    }
    if (record.perturbation.samples.size() > count) {
        c.perturbation.samples.resize(count);
        c.perturbation.stopped = true;
        c.perturbation.ending.clear();
        c.perturbation.error = nullptr;
    }
    WorkOutFigures(c);
    return c;
}

ComparisonWindow::ComparisonWindow(const RunSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    format_ = NumberFormat::FromLocale(QLocale());
    BuildControls();
}

ComparisonWindow::~ComparisonWindow() = default;

void ComparisonWindow::BuildControls() {
    setObjectName(QStringLiteral("ComparisonWindow"));
    setWindowTitle(tr("Сравнение методов"));
    setWindowIcon(ProgramIcon());
    setFont(LayoutFont(QStringLiteral("Arial"), 13));

    run_ = new QPushButton(tr("ПУСК"), this);
    run_->setObjectName(QStringLiteral("CompareRun"));
    run_->setAutoDefault(false);
    edit_ = new QPushButton(tr("Параметры…"), this);
    edit_->setObjectName(QStringLiteral("CompareSettings"));
    edit_->setAutoDefault(false);
    save_ = new QPushButton(tr("Сохранить отчёт…"), this);
    save_->setObjectName(QStringLiteral("CompareSaveReport"));
    save_->setAutoDefault(false);
    connect(run_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Run(); }); });
    connect(edit_, &QPushButton::clicked, this, [this] { Guarded([this] { EditSettings(); }); });
    connect(save_, &QPushButton::clicked, this, [this] { Guarded([this] { SaveReport(); }); });

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(run_);
    buttons->addWidget(edit_);
    buttons->addWidget(save_);
    buttons->addStretch(1);

    charts_ = new ComparisonCharts(this);
    charts_->SetNumberFormat(format_);

    figures_ = new QTableWidget(7, 2, this);
    figures_->setObjectName(QStringLiteral("CompareFigures"));
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShowMethodNames();
    QStringList rows = {EndingTitle()};
    rows += ComparisonFigureLabels();
    figures_->setVerticalHeaderLabels(rows);
    figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    figures_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    figures_->setWordWrap(true);
    figures_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    figures_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figures_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figures_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The charts all three under one another, or, where the screen has no room
    // for them at the scale, one at a time under tabs.
    chartTabs_ = new QTabBar(this);
    chartTabs_->setObjectName(QStringLiteral("CompareChartTabs"));
    chartTabs_->setExpanding(false);
    chartTabs_->setFocusPolicy(Qt::NoFocus);
    for (TChart* chart : charts_->Charts()) {
        chartTabs_->addTab(chart->accessibleName());
    }
    chartTabs_->hide();
    connect(chartTabs_, &QTabBar::currentChanged, this, [this] { ShowChartsAsFit(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(chartTabs_);
    for (TChart* chart : charts_->Charts()) {
        chart->setMinimumSize(kChartSize / 2);
        layout->addWidget(chart, 1);
    }
    layout->addWidget(figures_);

    pacing_ = new PacedRun(this);
    addAction(pacing_->StopAction());
    // While the comparison waits its turn, the line of its ending says so.
    connect(pacing_, &PacedRun::TurnAwaited, this, [this](const QString& line) {
        figures_->setItem(0, kFitMethod, new QTableWidgetItem(line));
        figures_->setItem(0, kPerturbationMethod, new QTableWidgetItem(line));
        figures_->resizeRowsToContents();
    });
    auto* editAction = new QAction(tr("Параметры…"), this);
    editAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    editAction->setShortcutContext(Qt::WindowShortcut);
    connect(editAction, &QAction::triggered, this, [this] { Guarded([this] { EditSettings(); }); });
    addAction(editAction);
    auto* saveAction = new QAction(tr("Сохранить отчёт…"), this);
    saveAction->setShortcut(QKeySequence::Save);
    saveAction->setShortcutContext(Qt::WindowShortcut);
    connect(saveAction, &QAction::triggered, this, [this] { Guarded([this] { SaveReport(); }); });
    addAction(saveAction);
    for (QAction* action : ScaleActions()) {
        addAction(action);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // The charts give way on a small screen (1024 x 768 in a classroom), so
    // that the table of the figures under them stays in sight.
    baseFont_ = font();
    baseSize_ = QSize(kChartSize.width() + 40, 3 * kChartSize.height() + 260);
    auto* nextChart = new QAction(tr("Следующий график"), this);
    nextChart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    nextChart->setShortcutContext(Qt::WindowShortcut);
    connect(nextChart, &QAction::triggered, this, [this] { TurnChart(+1); });
    addAction(nextChart);
    auto* previousChart = new QAction(tr("Предыдущий график"), this);
    previousChart->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    previousChart->setShortcutContext(Qt::WindowShortcut);
    connect(previousChart, &QAction::triggered, this, [this] { TurnChart(-1); });
    addAction(previousChart);
    FitToScreen();
    resize(OnScreen(baseSize_));
    UpdateControls();
}

QSize ComparisonWindow::OnScreen(const QSize& wanted) const {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return wanted;
    }
    // Room for the window manager's frame, before the window has one to measure.
    // A frame not known yet (none, or not yet drawn by the window manager) is the usual one.
    QSize frame = isVisible() ? frameGeometry().size() - size() : QSize();
    if (frame.isEmpty()) {
        frame = kFrameAllowance;
    }
    return wanted.boundedTo(shownOn->availableGeometry().size() - frame);
}

void ComparisonWindow::UpdateControls() {
    run_->setEnabled(!running_);
    edit_->setEnabled(!running_);
    save_->setEnabled(!running_ && shown_.has_value());
    save_->setToolTip(shown_ ? QString() : tr("Сохранять пока нечего: нажмите ПУСК"));
}

void ComparisonWindow::SetSettings(const RunSettings& settings) {
    settings_ = settings;
    ShowMethodNames();
}

void ComparisonWindow::ShowMethodNames() {
    if (figures_ == nullptr) {
        return;
    }
    // The fit method's column names its solver where that is not the Jordan inversion.
    figures_->setHorizontalHeaderLabels(
        {ComparedMethodName(kFitMethod, format_, settings_.solver),
         ComparedMethodName(kPerturbationMethod, format_, settings_.solver)});
}

void ComparisonWindow::EditSettings() {
    if (running_) {
        return;
    }
    SettingsDialog dialog(settings_, this, scalePercent_ / 100.0);
    if (dialog.exec() == QDialog::Accepted) {
        SetSettings(dialog.Settings());
    }
}

// Both methods worked out beside the event loop, which meanwhile keeps the
// window painted and answering; the stop keys stop both.
ComparisonRecord ComparisonWindow::Compute(const RunSettings& settings) {
    std::atomic<bool> stop{false};
    ComparisonRecord record;
    std::exception_ptr error;
    const NumberFormat format = format_;
    QThread* worker = QThread::create([&] {
        try {
            StopFitSink fitSink(stop);
            StopPerturbationSink perturbationSink(stop);
            record = RunComparison(settings, fitSink, perturbationSink, format);
        } catch (...) {
            error = std::current_exception();
        }
    });
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (pacing_->StopAsked()) {
            stop = true;
        }
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    poll.start(kStopPollMs);
    worker->start();
    loop.exec();
    // A loop ended before the worker (the application quitting) stops it.
    if (!worker->isFinished()) {
        stop = true;
    }
    worker->wait();
    delete worker;
    if (error) {
        std::rethrow_exception(error);
    }
    return record;
}

void ComparisonWindow::Run() {
    if (running_) {
        return;
    }
    // Another window's run goes: this one waits its turn (window/paced_run.h).
    if (!pacing_->TakeTurn([this] { Guarded(this, [this] { Run(); }); })) {
        return;
    }
    running_ = true;
    shown_.reset();
    charts_->Clear();
    ShowFigures();
    UpdateControls();
    struct AfterRun {
        ComparisonWindow* window;
        ~AfterRun() {
            window->pacing_->RunEnded(RunRecord{});
            window->running_ = false;
            window->UpdateControls();
            // A change of the locale during the comparison is taken now.
            if (std::exchange(window->localeChanged_, false)) {
                window->TakeNumberFormat();
            }
        }
    } afterRun{this};
    const RunSettings settings = settings_;
    pacing_->RunStarted(settings);
    ComparisonRecord record = Compute(settings);

    charts_->Prepare(record);
    const size_t total = std::max(charts_->Count(kFitMethod), charts_->Count(kPerturbationMethod));
    size_t drawn = 0;
    QElapsedTimer slice;
    while (drawn < total && !pacing_->StopAsked()) {
        if (settings.paceMs > 0) {
            ++drawn;  // one sample of each method per step
        } else {
            slice.start();
            const size_t turnEnd = std::min(total, drawn + kDrawnPerTurn);
            while (drawn < turnEnd && slice.elapsed() < kDrawSliceMs) {
                drawn = std::min(turnEnd, drawn + 256);
                for (int m : {kFitMethod, kPerturbationMethod}) {
                    charts_->ShowUpTo(m, drawn);
                }
            }
        }
        for (int m : {kFitMethod, kPerturbationMethod}) {
            charts_->ShowUpTo(m, drawn);
        }
        if (settings.paceMs > 0) {
            pacing_->Paced(settings.paceMs);
        } else if (drawn < total) {
            QCoreApplication::processEvents();
        }
    }
    // The whole record is handed over, not copied: a copy of 100,000 samples
    // with their texts would hold the window for a tenth of a second.
    if (drawn < total) {
        shown_ = ShownPart(record, drawn);
    } else {
        shown_ = std::move(record);
    }
    finished_ = QDateTime::currentDateTime();
    ShowFigures();
}

void ComparisonWindow::ShowFigures() {
    const auto set = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(row == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignRight | Qt::AlignVCenter);
        figures_->setItem(row, column, item);
    };
    const auto number = [this](const std::optional<double>& v) {
        return v ? NumberToText(*v, format_) : QStringLiteral("—");
    };
    for (int m : {kFitMethod, kPerturbationMethod}) {
        if (!shown_) {
            for (int row = 0; row < figures_->rowCount(); ++row) {
                set(row, m, QString());
            }
            continue;
        }
        const ComparisonRecord& c = *shown_;
        const bool fit = m == kFitMethod;
        set(0, m,
            RunEndingText(fit ? c.fit.ending : c.perturbation.ending,
                          fit ? c.fit.stopped : c.perturbation.stopped));
        set(1, m, QString::number(c.figures[m].samples));
        set(2, m, number(c.figures[m].settleTime));
        set(3, m, number(c.figures[m].rmsError));
        set(4, m, number(c.figures[m].searchLoss));
        set(5, m, SpanText(c.figures[m].spanStart, c.figures[m].spanEnd, format_));
        set(6, m, number(c.figures[m].heldFrom));
    }
    if (isVisible()) {
        KeepWholeOnScreen();  // the endings' texts may take more lines
    } else {
        FitToScreen();
    }
}

void ComparisonWindow::SaveReport() {
    if (running_ || !shown_) {
        return;
    }
    const QString path = ChooseSavePath(this, tr("Сохранить отчёт"),
                                        QStringLiteral("comparison.html"), ReportFileFilters());
    if (path.isEmpty()) {
        return;
    }
    const QList<ReportPicture> pictures = charts_->Pictures();
    const ReportDocument document =
        ComparisonReportDocument(*shown_, {finished_, QStringLiteral(EXTREMUM_VERSION)}, pictures);
    WriteReportFile(path, document, pictures);
}

void ComparisonWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // On the screen it is shown on, which may not be the one it was made for.
    QTimer::singleShot(0, this, [this] { KeepWholeOnScreen(); });
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
    // A comparison going is stopped first; the window closes on the next request.
    if (running_) {
        pacing_->Stop();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The separators of the user's locale, for the figures and the charts' labels;
// never changed while a comparison goes: a change then is taken as it ends.
void ComparisonWindow::TakeNumberFormat() {
    format_ = NumberFormat::FromLocale(QLocale());
    charts_->SetNumberFormat(format_);
    ShowFigures();
}

void ComparisonWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        if (running_) {
            localeChanged_ = true;
        } else {
            TakeNumberFormat();
        }
    }
    QWidget::changeEvent(event);
}

// ---- Presenter scale ----

QList<QAction*> ComparisonWindow::ScaleActions() {
    auto make = [this](const char* name, const QString& text, QList<QKeySequence> keys,
                       std::function<void()> slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [slot] { Guarded(slot); });
        return action;
    };
    return {make("CompareScaleUp", tr("Крупнее"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
                 [this] { StepScale(+1); }),
            make("CompareScaleDown", tr("Мельче"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                 [this] { StepScale(-1); }),
            make("CompareScaleReset", tr("Обычный размер"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                 [this] { SetScalePercent(100); })};
}

void ComparisonWindow::StepScale(int by) {
    const auto* at =
        std::find(kPresenterScaleSteps.begin(), kPresenterScaleSteps.end(), scalePercent_);
    const int index = std::clamp(static_cast<int>(at - kPresenterScaleSteps.begin()) + by, 0,
                                 static_cast<int>(kPresenterScaleSteps.size()) - 1);
    SetScalePercent(kPresenterScaleSteps[index]);
}

// The fonts, the charts' lines and letters and the window's size times the
// scale; the window grows up to the screen.
void ComparisonWindow::SetScalePercent(int percent) {
    int step = kPresenterScaleSteps.front();
    for (int s : kPresenterScaleSteps) {
        if (std::abs(s - percent) < std::abs(step - percent)) {
            step = s;
        }
    }
    if (step == scalePercent_) {
        return;
    }
    scalePercent_ = step;
    const double s = step / 100.0;
    setFont(step == 100 ? baseFont_ : ScaledFont(baseFont_, s));
    for (TChart* chart : charts_->Charts()) {
        chart->SetScale(s, chart->geometry());
    }
    FitToScreen();
    resize(OnScreen(QSize(qRound(baseSize_.width() * s), qRound(baseSize_.height() * s))));
    MoveOnScreen();
}

// The table whole and the charts given way to it, the window no larger than
// its screen and standing whole on it.
void ComparisonWindow::KeepWholeOnScreen() {
    FitToScreen();
    const QSize whole = OnScreen(size());
    if (whole != size()) {
        resize(whole);
    }
    MoveOnScreen();
}

// A window grown past the screen's edge moves up and left until it stands whole on it.
void ComparisonWindow::MoveOnScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr || !isVisible()) {
        return;
    }
    const QRect room = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    const QPoint inside(
        std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())),
        std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    if (inside != frame.topLeft()) {
        move(inside);
    }
}

// The table of figures whole at the scale, its headers in the window's font;
// the charts give way to it, down to a height a chart is still read at, and
// below that show one at a time, so that the window never needs more than
// the screen.
void ComparisonWindow::FitToScreen() {
    const double s = scalePercent_ / 100.0;
    const QSize room = OnScreen(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // The table at the scale where its row titles and two columns of figures
    // fit the screen's width; smaller where they do not.
    QFont tableFont = font();
    const QString widestFigure = QStringLiteral("-0.000000000000000");
    for (double t = s; t > 0.5; t -= 0.05) {
        tableFont = t == s ? font() : ScaledFont(baseFont_, t);
        const QFontMetrics fm(tableFont);
        int titles = 0;
        for (int row = 0; row < figures_->rowCount(); ++row) {
            titles =
                std::max(titles, fm.horizontalAdvance(figures_->verticalHeaderItem(row)->text()));
        }
        if (titles + 2 * fm.horizontalAdvance(widestFigure) + 8 * fm.height() <= room.width()) {
            break;
        }
    }
    figures_->setFont(tableFont);
    for (QHeaderView* header : {figures_->horizontalHeader(), figures_->verticalHeader()}) {
        header->setFont(tableFont);
    }
    const int tableHeight = FitFiguresHeight();
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const int fixed =
        margins.top() + margins.bottom() + run_->sizeHint().height() + tableHeight + 4 * spacing;
    const int minimumChart = qRound(kChartMinimumHeight * s);
    const int forCharts = room.height() - fixed;
    oneChartAtATime_ = forCharts < 3 * minimumChart;
    const int chartWidth = std::min(qRound(kChartSize.width() * s / 2),
                                    room.width() - margins.left() - margins.right());
    int chartHeight = std::min(qRound(kChartSize.height() * s / 2), (forCharts - 2 * spacing) / 3);
    if (oneChartAtATime_) {
        chartHeight = std::min(qRound(kChartSize.height() * s / 2),
                               forCharts - chartTabs_->sizeHint().height() - spacing);
    }
    for (TChart* chart : charts_->Charts()) {
        chart->setMinimumSize(std::max(chartWidth, 100), std::max(chartHeight, 40));
    }
    ShowChartsAsFit();
    // The window's least size follows at once, before it is sized for the scale.
    layout()->activate();
}

// The table as tall as its rows and headers: every row in sight.
int ComparisonWindow::FitFiguresHeight() {
    figures_->resizeRowsToContents();
    int tableHeight =
        2 * figures_->frameWidth() + figures_->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < figures_->rowCount(); ++row) {
        tableHeight += figures_->rowHeight(row);
    }
    if (figures_->height() != tableHeight || figures_->minimumHeight() != tableHeight) {
        figures_->setFixedHeight(tableHeight);
    }
    return tableHeight;
}

// A narrower window wraps the figures' texts into more lines: the table grows to them.
void ComparisonWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!figuresPending_) {
        figuresPending_ = true;
        QTimer::singleShot(0, this, [this] {
            figuresPending_ = false;
            const int before = figures_->height();
            if (FitFiguresHeight() != before) {
                KeepWholeOnScreen();  // the charts give way to the taller table
            }
        });
    }
}

void ComparisonWindow::ShowChartsAsFit() {
    chartTabs_->setVisible(oneChartAtATime_);
    const int shown = chartTabs_->currentIndex();
    for (int c = 0; c < 3; ++c) {
        charts_->Charts()[c]->setVisible(!oneChartAtATime_ || c == shown);
    }
}

void ComparisonWindow::TurnChart(int by) {
    if (oneChartAtATime_) {
        chartTabs_->setCurrentIndex((chartTabs_->currentIndex() + by + 3) % 3);
    }
}

// ---- Opening ----

RunSettings ComparisonPresetSettings(QWidget* parent) {
    RunSettings settings;
    const std::optional<QByteArray> preset = BuiltInFile(QLatin1String(kComparisonPresetFile));
    const QString refused = preset ? ApplySettingsJson(settings, *preset)
                                   : SystemErrorText(ENOENT) + QStringLiteral(": ") +
                                         QLatin1String(kComparisonPresetFile);
    if (!refused.isEmpty()) {
        ShowErrorBox(refused, parent);
        return RunSettings{};
    }
    return settings;
}

ComparisonWindow* OpenedComparisonWindow() {
    return Opened().data();
}

QString OpenComparisonWindow(QWidget* owner, const QString& path, int scalePercent) {
    ComparisonWindow* window = Opened().data();
    if (window != nullptr && window->Running()) {
        return ComparisonWindow::tr(
            "Сравнение не открыто: идёт сравнение. Дождитесь его конца или остановите его "
            "(Ctrl+.), затем откройте снова.");
    }
    std::optional<RunSettings> settings;
    if (!path.isEmpty()) {
        settings = SettingsOfFile(path, owner);
        if (!settings) {
            return {};  // the error box has said why
        }
    }
    if (window == nullptr) {
        window =
            new ComparisonWindow(settings ? *settings : ComparisonPresetSettings(owner), owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        Opened() = window;
        window->SetScalePercent(scalePercent);
    } else if (settings) {
        window->SetSettings(*settings);
    }
    window->show();
    // The comparison stands beside the window that opened it, not over it.
    if (QWindow* handle = window->windowHandle()) {
        handle->setTransientParent(nullptr);
    }
    window->raise();
    window->activateWindow();
    return {};
}

bool IsComparisonSettingsFile(const QString& path, const QString& helpFolder) {
    const QString folder =
        QFileInfo(helpFolder + QStringLiteral("/comparison")).canonicalFilePath();
    return !folder.isEmpty() && path.endsWith(QStringLiteral(".json")) &&
           QFileInfo(path).canonicalPath() == folder;
}

QAction* NewComparisonAction(QWidget* window, std::function<int()> scalePercent) {
    auto* action = new QAction(ComparisonWindow::tr("Сравнение методов"), window);
    action->setObjectName(QStringLiteral("Compare"));
    QObject::connect(action, &QAction::triggered, window, [window, scalePercent] {
        Guarded([&] { OpenComparisonWindow(window, QString(), scalePercent()); });
    });
    return action;
}
