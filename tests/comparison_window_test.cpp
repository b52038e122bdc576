// The comparison's window: opened from the main window's menu on its own
// settings, a run of both methods whose figures are RunComparison's, a paced
// run stopped by its keys, the window answering during a long comparison, a
// help link that opens it, and its report as HTML and PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "cli/command_line.h"
#include "core/plant.h"
#include "core/run_texts.h"
#include "core/settings_file.h"
#include "core/translations.h"
#include "tests/box_watcher.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "widgets/chart.h"
#include "window/comparison_charts.h"
#include "window/comparison_window.h"
#include "window/help_window.h"
#include "window/main_form.h"
#include "window/paced_run.h"
#include "window/save_actions.h"

namespace {

// The comparison's own settings, read here as --compare reads them.
RunSettings Preset() {
    QFile file(ComparisonPresetPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ComparisonPresetPath().toStdString();
    RunSettings settings;
    EXPECT_EQ(ApplySettingsJson(settings, file.readAll()), QString());
    return settings;
}

ComparisonRecord Expected(const RunSettings& settings) {
    SilentSink fit;
    PerturbationSink perturbation;
    return RunComparison(settings, fit, perturbation);
}

QString Cell(const ComparisonWindow& w, int row, int method) {
    const QTableWidgetItem* item = w.Figures()->item(row, method);
    return item != nullptr ? item->text() : QString();
}

QString Figure(const std::optional<double>& v) {
    return v ? NumberToText(*v, NumberFormat{}) : QStringLiteral("—");
}

// The table shows the comparison `c`: each method's ending, samples and figures.
void ExpectTable(const ComparisonWindow& w, const ComparisonRecord& c) {
    for (int m : {kFitMethod, kPerturbationMethod}) {
        const bool fit = m == kFitMethod;
        EXPECT_EQ(Cell(w, 0, m), RunEndingText(fit ? c.fit.ending : c.perturbation.ending,
                                               fit ? c.fit.stopped : c.perturbation.stopped));
        EXPECT_EQ(Cell(w, 1, m), QString::number(c.figures[m].samples));
        EXPECT_EQ(Cell(w, 2, m), Figure(c.figures[m].settleTime));
        EXPECT_EQ(Cell(w, 3, m), Figure(c.figures[m].rmsError));
        EXPECT_EQ(Cell(w, 4, m), Figure(c.figures[m].searchLoss));
        EXPECT_EQ(Cell(w, 5, m),
                  SpanText(c.figures[m].spanStart, c.figures[m].spanEnd, NumberFormat{}));
        EXPECT_EQ(Cell(w, 6, m), Figure(c.figures[m].heldFrom));
    }
}

class ComparisonWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override {
        SetPathChooser(nullptr);
        if (ComparisonWindow* w = OpenedComparisonWindow()) {
            delete w;
        }
    }
};

// The main window's menu holds «Сравнение методов», which opens the window on
// the comparison's own settings; the main window stays as it was.
TEST_F(ComparisonWindowTest, OpensFromTheMainWindowsMenuOnItsPreset) {
    auto form = std::make_unique<TForm1>();
    ASSERT_TRUE(ShowAndActivate(form.get()));
    const QString title = form->windowTitle();
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      form->widget()->mapTo(form.get(), QPoint(300, 300)));
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible();
    }));
    auto* item = form->findChild<QAction*>(QStringLiteral("Compare"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(menu->actions().contains(item));
    EXPECT_EQ(item->text(), QStringLiteral("Сравнение методов"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());

    ComparisonWindow* w = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        w = OpenedComparisonWindow();
        return w != nullptr && w->isVisible();
    }));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Сравнение методов"));
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->Settings(), Preset());
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(form->LastRunEnd(), TForm1::RunEnd::None);

    // It fits the screen, the table of figures under the charts in sight, and
    // each chart is titled by what it shows.
    const QRect room = w->screen()->availableGeometry();
    EXPECT_LE(w->width(), room.width());
    EXPECT_LE(w->height(), room.height());
    for (TChart* chart : w->Charts()->Charts()) {
        EXPECT_EQ(chart->Title(), chart->accessibleName());
    }
}

// ПУСК runs both methods and the window shows RunComparison's figures and
// endings, every sample on the charts: on the preset both run to the time
// limit; on the defaults the fit method ends in its division by zero, shown
// in the table instead of a box.
TEST_F(ComparisonWindowTest, ShowsTheFiguresOfRunComparison) {
    for (const RunSettings& settings : {Preset(), RunSettings{}}) {
        ComparisonWindow w(settings);
        ASSERT_TRUE(ShowAndActivate(&w));
        BoxWatcher watcher;
        QTest::mouseClick(w.RunButton(), Qt::LeftButton);
        EXPECT_TRUE(watcher.seen.isEmpty());
        ASSERT_TRUE(w.Shown().has_value());
        const ComparisonRecord expected = Expected(settings);
        const ComparisonRecord& shown = *w.Shown();
        for (int m : {kFitMethod, kPerturbationMethod}) {
            EXPECT_EQ(shown.figures[m].settleTime, expected.figures[m].settleTime) << m;
            EXPECT_EQ(shown.figures[m].rmsError, expected.figures[m].rmsError) << m;
            EXPECT_EQ(shown.figures[m].searchLoss, expected.figures[m].searchLoss) << m;
            EXPECT_EQ(shown.tracks[m].size(), expected.tracks[m].size()) << m;
            EXPECT_EQ(w.Charts()->Line(0, m)->Count(), static_cast<int>(expected.tracks[m].size()));
            EXPECT_EQ(w.Charts()->Line(1, m)->Count(), static_cast<int>(expected.tracks[m].size()));
        }
        EXPECT_EQ(shown.fit.ending, expected.fit.ending);
        EXPECT_EQ(shown.fit.EndedByError(), settings == RunSettings{});
        EXPECT_FALSE(shown.perturbation.EndedByError());
        ExpectTable(w, expected);
        EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("CompareSaveReport"))->isEnabled());
    }
}

// A paced comparison draws one sample of each method per step; Esc during a
// wait and Ctrl+. stop it, and the window keeps what it drew: each method
// stopped there, with the figures of those samples.
TEST_F(ComparisonWindowTest, StopKeysStopAPacedComparison) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Period, Qt::ControlModifier}};
    for (const auto& k : keys) {
        RunSettings settings = Preset();
        settings.paceMs = 40;
        ComparisonWindow w(settings);
        ASSERT_TRUE(ShowAndActivate(&w));
        // Once three samples of each method are drawn and the pace waits, the key.
        QTimer press;
        bool pressed = false;
        QObject::connect(&press, &QTimer::timeout, &w, [&] {
            if (!pressed && w.Charts()->Shown(kFitMethod) >= 3 && w.Pacing()->Waiting()) {
                EXPECT_EQ(w.Charts()->Shown(kFitMethod), w.Charts()->Shown(kPerturbationMethod));
                pressed = true;
                QTest::keyClick(&w, k.key, k.modifiers);
            }
        });
        press.start(5);
        QTest::mouseClick(w.RunButton(), Qt::LeftButton);
        press.stop();
        ASSERT_TRUE(pressed);
        ASSERT_TRUE(w.Shown().has_value());
        const ComparisonRecord& shown = *w.Shown();
        const size_t drawn = w.Charts()->Shown(kFitMethod);
        EXPECT_GE(drawn, 3u);
        EXPECT_LE(drawn, 5u);  // the key is taken at the wait it came in
        EXPECT_TRUE(shown.fit.stopped);
        EXPECT_TRUE(shown.perturbation.stopped);
        const ComparisonRecord expected = ShownPart(Expected(settings), drawn);
        for (int m : {kFitMethod, kPerturbationMethod}) {
            EXPECT_EQ(shown.tracks[m].size(), drawn);
            EXPECT_EQ(shown.figures[m].rmsError, expected.figures[m].rmsError);
            EXPECT_EQ(shown.figures[m].searchLoss, expected.figures[m].searchLoss);
        }
        ExpectTable(w, expected);
        EXPECT_EQ(Cell(w, 0, kFitMethod), RunEndingText(QString(), true));
    }
}

// ShownPart against sums worked by hand: a track cut after k samples has the
// figures of its first k points with the last input held to the time limit,
// and the pass cut short keeps no fit.
TEST_F(ComparisonWindowTest, ShownPartKeepsTheFiguresOfWhatWasDrawn) {
    const RunSettings settings = Preset();
    const ComparisonRecord whole = Expected(settings);
    for (size_t k : {size_t{1}, size_t{20}, size_t{21}, size_t{150}}) {
        const ComparisonRecord part = ShownPart(whole, k);
        for (int m : {kFitMethod, kPerturbationMethod}) {
            ASSERT_EQ(part.tracks[m].size(), k);
            double loss = 0.0;
            for (size_t i = 0; i < k; ++i) {
                EXPECT_EQ(part.tracks[m][i].estimate, whole.tracks[m][i].estimate) << k;
                const TrackPoint& p = whole.tracks[m][i];
                const double top = *PlantOptimum(settings.plant, p.t);
                loss += (PlantCharacteristic(settings.plant, top, p.t) -
                         PlantCharacteristic(settings.plant, p.x, p.t)) *
                        settings.timePerSample;
            }
            const double held = whole.tracks[m][k - 1].x;
            for (double t = whole.tracks[m][k].t; t <= settings.timeLimit;
                 t += settings.timePerSample) {
                loss += (PlantCharacteristic(settings.plant, *PlantOptimum(settings.plant, t), t) -
                         PlantCharacteristic(settings.plant, held, t)) *
                        settings.timePerSample;
            }
            EXPECT_EQ(part.figures[m].heldFrom, whole.tracks[m][k].t) << k;
            ASSERT_TRUE(part.figures[m].searchLoss.has_value());
            EXPECT_NEAR(*part.figures[m].searchLoss, loss, 1e-9 * (1 + std::abs(loss))) << k;
        }
        EXPECT_EQ(part.fit.passes.back().fitted, k % settings.samplesPerPass == 0) << k;
    }
}

// During a long comparison without pace (both methods 100,000 samples) the
// window takes input: a presenter scale step lands while it goes.
TEST_F(ComparisonWindowTest, AnswersInputDuringALongComparison) {
    RunSettings settings = Preset();
    settings.samplesPerPass = 10000;
    settings.timePerSample = 1;
    settings.timeLimit = 90000;
    // Passes this long come to rest at one x, which the QR solver refuses as
    // no parabola; the inversion's rounding lets the run go on to its end.
    settings.solver = Solver::Jordan;
    ASSERT_EQ(CountRunSamples(settings), 100000);
    ComparisonWindow w(settings);
    ASSERT_TRUE(ShowAndActivate(&w));
    int scaleDuringRun = 0;
    QTimer::singleShot(0, &w, [&] {
        if (w.Running()) {
            QTest::keyClick(&w, Qt::Key_Equal, Qt::ControlModifier);
            scaleDuringRun = w.ScalePercent();
        }
    });
    QTest::mouseClick(w.RunButton(), Qt::LeftButton);
    EXPECT_GT(scaleDuringRun, 100);
    ASSERT_TRUE(w.Shown().has_value());
    EXPECT_EQ(w.Shown()->tracks[kFitMethod].size(), 100000u);
    EXPECT_EQ(w.Charts()->Line(0, kFitMethod)->Count(), 100000);
}

// A help page's link to a settings file of the comparison's folder opens the
// comparison's window on it, over the defaults, at the main window's
// presenter scale; the main window's settings stay as they were.
TEST_F(ComparisonWindowTest, AHelpLinkOpensTheComparisonOnItsSettings) {
    auto form = std::make_unique<TForm1>();
    ASSERT_TRUE(ShowAndActivate(form.get()));
    form->SetScalePercent(150);
    auto* helpAction = form->findChild<QAction*>(QStringLiteral("Help"));
    ASSERT_NE(helpAction, nullptr);
    helpAction->trigger();
    auto* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    help->Follow(QUrl(QStringLiteral("../comparison/compare.json")));
    ComparisonWindow* w = OpenedComparisonWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Settings(), Preset());
    EXPECT_EQ(w->ScalePercent(), 150);
    EXPECT_TRUE(help->Note()->isHidden());
    EXPECT_EQ(form->Settings(), RunSettings{});
    EXPECT_TRUE(IsComparisonSettingsFile(QFileInfo(ComparisonPresetPath()).canonicalFilePath()));
    EXPECT_FALSE(IsComparisonSettingsFile(
        QFileInfo(HelpFolder() + QStringLiteral("/comparison")).canonicalFilePath()));
}

// «Сохранить отчёт…» writes the comparison as HTML or PDF (by the name) with
// the three charts and each method's figures; nothing is asked before a run,
// and a file that cannot be written shows the error box and is left out.
TEST_F(ComparisonWindowTest, SavesTheReportAsHtmlAndPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString next;
    int asked = 0;
    SetPathChooser([&](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return next;
    });
    ComparisonWindow w(Preset());
    ASSERT_TRUE(ShowAndActivate(&w));
    auto* save = w.findChild<QPushButton*>(QStringLiteral("CompareSaveReport"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    w.SaveReport();
    EXPECT_EQ(asked, 0);

    QTest::mouseClick(w.RunButton(), Qt::LeftButton);
    ASSERT_TRUE(w.Shown().has_value());
    const ComparisonRecord& c = *w.Shown();
    QStringList figures;
    for (int m : {kFitMethod, kPerturbationMethod}) {
        figures << Figure(c.figures[m].settleTime) << Figure(c.figures[m].rmsError)
                << Figure(c.figures[m].searchLoss);
    }
    for (const char* name : {"comparison.html", "comparison.pdf"}) {
        next = dir.filePath(QString::fromLatin1(name));
        QTest::mouseClick(save, Qt::LeftButton);
        QString text;
        if (next.endsWith(".pdf")) {
            const ProgramResult pdf = RunProgram(QStringLiteral("pdftotext"), {next, "-"});
            ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
            text = QString::fromUtf8(pdf.out);
        } else {
            QFile html(next);
            ASSERT_TRUE(html.open(QIODevice::ReadOnly));
            text = QString::fromUtf8(html.readAll());
            EXPECT_EQ(text.count(QStringLiteral("<img")), 3) << name;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Сравнение методов"))) << name;
        for (const QString& figure : figures) {
            EXPECT_TRUE(text.contains(figure)) << name << ' ' << figure.toStdString();
        }
    }
    EXPECT_EQ(asked, 2);

    next = dir.filePath(QStringLiteral("missing/comparison.html"));
    BoxWatcher watcher;
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_TRUE(watcher.seen[0].text.startsWith(QStringLiteral("Файл не сохранён")))
        << watcher.seen[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(next));
}

// The charts a class can read: each legend names the methods' lines, not
// the points' values, and the axes carry their symbols; the first chart shows
// the search signal's estimate x̂, its input with the signal on it faint
// behind; in the window and in the report's pictures alike.
TEST_F(ComparisonWindowTest, ChartsNameTheirLinesAndShowTheEstimate) {
    const RunSettings preset = Preset();
    const ComparisonRecord c = Expected(preset);
    ComparisonWindow w(preset);
    ASSERT_TRUE(ShowAndActivate(&w));
    w.Run();
    QCoreApplication::sendPostedEvents();
    const QString fit = ComparisonCharts::MethodName(kFitMethod);
    const QString perturbation = ComparisonCharts::MethodName(kPerturbationMethod);
    const QStringList expected[] = {
        {fit + QStringLiteral(": x"), perturbation + QStringLiteral(": x̂"),
         perturbation + QStringLiteral(": x с пробным сигналом"), QStringLiteral("x_opt")},
        {fit, perturbation},
        {fit, perturbation}};
    const char* yTitles[] = {"x", "q", "x̂ − x_opt"};
    for (int i = 0; i < 3; ++i) {
        TChart* chart = w.Charts()->Charts()[i];
        SCOPED_TRACE(chart->objectName().toStdString());
        QStringList legend = chart->LegendTexts();
        legend.sort();
        QStringList want = expected[i];
        want.sort();
        EXPECT_EQ(legend, want);
        EXPECT_EQ(chart->ShownLabels().xTitle, QStringLiteral("t"));
        EXPECT_EQ(chart->ShownLabels().yTitle, QString::fromUtf8(yTitles[i]));
        const TChart::RunOnly picture(chart);
        EXPECT_EQ(chart->LegendTexts().size(), want.size());
    }
    const std::vector<TrackPoint>& track = c.tracks[kPerturbationMethod];
    const TLineSeries* estimate = w.Charts()->Line(0, kPerturbationMethod);
    const TLineSeries* dithered = w.Charts()->DitheredLine();
    ASSERT_EQ(estimate->Count(), static_cast<int>(track.size()));
    ASSERT_EQ(dithered->Count(), static_cast<int>(track.size()));
    int differing = 0;
    for (size_t k = 0; k < track.size(); ++k) {
        EXPECT_EQ(estimate->YValue(static_cast<int>(k)), track[k].estimate) << k;
        EXPECT_EQ(dithered->YValue(static_cast<int>(k)), track[k].x) << k;
        differing += track[k].estimate != track[k].x ? 1 : 0;
    }
    EXPECT_GT(differing, 0);  // the signal moves the input off the estimate
    // Faint: lighter than the estimate's line.
    EXPECT_GT(dithered->Line()->pen().color().lightness(),
              estimate->Line()->pen().color().lightness());
}

// The charts drawn without a window for a report made on the command line:
// the three, under their captions, drawn from the comparison's samples.
TEST_F(ComparisonWindowTest, ChartPicturesWithoutAWindow) {
    const ComparisonRecord c = Expected(Preset());
    const QList<ReportPicture> pictures = ComparisonChartPictures(c, NumberFormat{});
    ASSERT_EQ(pictures.size(), 3);
    const QList<ReportPicture> oneSample = ComparisonChartPictures(ShownPart(c, 1), NumberFormat{});
    ASSERT_EQ(oneSample.size(), 3);
    ComparisonWindow w(Preset());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pictures[i].caption, w.Charts()->Charts()[i]->accessibleName());
        QImage image;
        ASSERT_TRUE(image.loadFromData(pictures[i].png, "PNG"));
        EXPECT_EQ(image.size(), QSize(pictures[i].width, pictures[i].height));
        // The lines are the samples': with one sample of each the pictures differ.
        EXPECT_NE(pictures[i].png, oneSample[i].png) << i;
    }
}

// `--compare` without `--run` opens the comparison's window, on its own
// settings with those given after it over them.
TEST_F(ComparisonWindowTest, CompareAloneIsTheWindowOnThePresetAndTheOptions) {
    const CommandLine line = ParseCommandLine({"extremum", "--compare", "--noise", "0.1"});
    ASSERT_EQ(line.action, CommandLine::Action::Window) << line.text.toStdString();
    EXPECT_TRUE(line.compare);
    RunSettings expected = Preset();
    expected.noise = 0.1;
    expected.messages = line.settings.messages;
    EXPECT_EQ(line.settings, expected);
    EXPECT_EQ(ParseCommandLine({"extremum", "--noise", "0.1"}).compare, false);
}

}  // namespace

namespace {

// Presses `button` and calls `act` once, in the first wait of the run that
// `pacing` serves; whether it was called.
bool PressAndActInWait(QPushButton* button, const PacedRun* pacing,
                       const std::function<void()>& act) {
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, button, [&] {
        if (!acted && pacing->Waiting()) {
            acted = true;
            poll.stop();
            act();
        }
    });
    poll.start(1);
    QTest::mouseClick(button, Qt::LeftButton);
    return acted;
}

}  // namespace

// Two windows, each with its own run: the stop keys pressed in one window
// never stop the other's run, and a run asked for in one window during the
// other's wait does not run inside that wait: it waits its turn, says so, and
// starts by itself once the first has ended; the first runs on unheld.
TEST_F(ComparisonWindowTest, EachWindowHasItsOwnRunKeysAndWaits) {
    RunSettings mainSettings;
    mainSettings.samplesPerPass = 3;
    mainSettings.timeLimit = 1;  // one pass of three samples
    mainSettings.paceMs = 60;
    TForm1 form(mainSettings);
    form.CheckBox1->setChecked(false);
    RunSettings compareSettings = Preset();
    compareSettings.paceMs = 60;
    ComparisonWindow w(compareSettings);
    ASSERT_TRUE(ShowAndActivate(&form));
    ASSERT_TRUE(ShowAndActivate(&w));
    const auto bothGoing = [&] { return form.Running() && w.Running(); };

    // The comparison asked for in the main window's wait; Ctrl+. in the
    // comparison's window, which has no run.
    bool together = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &w, [&] { together = together || bothGoing(); });
    watch.start(1);
    QString lineWhileWaiting;
    QElapsedTimer mainRun;
    mainRun.start();
    ASSERT_TRUE(PressAndActInWait(form.Button1, form.Pacing(), [&] {
        QTest::keyClick(w.Figures(), Qt::Key_Period, Qt::ControlModifier);
        QTest::mouseClick(w.RunButton(), Qt::LeftButton);
        EXPECT_FALSE(w.Running()) << "the comparison ran inside the main window's wait";
        lineWhileWaiting = Cell(w, 0, kFitMethod);
    }));
    const qint64 mainMs = mainRun.elapsed();
    EXPECT_FALSE(form.LastRun().stopped) << "Ctrl+. in the comparison stopped the main run";
    EXPECT_EQ(form.LastRun().passes.size(), 1u);
    EXPECT_LT(mainMs, 3 * 60 + 1500) << "the main run was held up";
    EXPECT_TRUE(lineWhileWaiting.contains(QStringLiteral("Прогон начнётся сам")))
        << lineWhileWaiting.toStdString();
    // Its turn comes by itself once the main run has ended. Then the other
    // way round, in the comparison's first wait: Ctrl+. in the main window
    // leaves the comparison going, ПУСК there waits its turn with the status
    // line saying so, and Ctrl+. in the comparison's window stops it.
    bool acted = false;
    bool mainAgain = false;
    QString statusWhileWaiting;
    bool statusShown = false;
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, &w, [&] {
        mainAgain = mainAgain || (acted && form.Running());
        if (acted || !w.Pacing()->Waiting()) {
            return;
        }
        acted = true;
        QTest::keyClick(form.StringGrid1, Qt::Key_Period, Qt::ControlModifier);
        EXPECT_FALSE(w.Pacing()->StopAsked()) << "Ctrl+. in the main window stopped it";
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        EXPECT_FALSE(form.Running()) << "the main run ran inside the comparison's wait";
        auto* status = form.findChild<QLabel*>(QStringLiteral("StatusLine"));
        statusShown = status != nullptr && status->isVisibleTo(&form);
        statusWhileWaiting = status != nullptr ? status->text() : QString();
        QTest::keyClick(w.Figures(), Qt::Key_Period, Qt::ControlModifier);
    });
    second.start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return acted && !w.Running() && w.Shown(); }, 20000));
    EXPECT_TRUE(w.Shown()->fit.stopped);
    EXPECT_TRUE(statusShown);
    EXPECT_TRUE(statusWhileWaiting.contains(QStringLiteral("Сравнение методов")))
        << statusWhileWaiting.toStdString();
    // The main window's run then starts by itself and runs to its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainAgain && !form.Running(); }, 5000));
    EXPECT_FALSE(form.LastRun().stopped);
    EXPECT_FALSE(together) << "two runs went at once, one inside the other's waits";
}

// A change of the locale during a comparison waits for its end: the figures
// are written with one separator throughout, then shown in the new one.
TEST_F(ComparisonWindowTest, ALocaleChangeWaitsForTheComparisonsEnd) {
    RunSettings settings = Preset();
    settings.paceMs = 20;
    settings.timeLimit = settings.timePerSample * 5;
    ComparisonWindow w(settings);
    ASSERT_TRUE(ShowAndActivate(&w));
    ASSERT_TRUE(PressAndActInWait(w.RunButton(), w.Pacing(), [&] {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(&w, &change);
    }));
    ASSERT_TRUE(w.Shown().has_value());
    // Taken at the end: the figures now show the decimal comma.
    bool comma = false;
    for (int row = 2; row < w.Figures()->rowCount(); ++row) {
        comma = comma || Cell(w, row, kFitMethod).contains(u',');
    }
    EXPECT_TRUE(comma) << Cell(w, 3, kFitMethod).toStdString();
    QLocale::setDefault(QLocale::c());
}
