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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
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
    baseSize_ = OnScreen(QSize(kChartSize.width() + 40, 3 * kChartSize.height() + 260));
    resize(baseSize_);
    UpdateControls();
}

QSize ComparisonWindow::OnScreen(const QSize& wanted) const {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return wanted;
    }
    // Room for the window manager's frame, before the window has one to measure.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : kFrameAllowance;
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
    figures_->resizeRowsToContents();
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
        chart->setMinimumSize(kChartSize * s / 2);
        chart->SetScale(s, chart->geometry());
    }
    figures_->resizeRowsToContents();
    resize(OnScreen(QSize(qRound(baseSize_.width() * s), qRound(baseSize_.height() * s))));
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
