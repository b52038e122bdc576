// Runs whose points lie a few units in the last place apart, or whose noise is
// far below the values: each ends within seconds with its own ending, in the
// window (its charts laid out and painted) and in the printed report of
// `--run --format pdf`. The ending is the one `--run --format json` reports.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineSeries>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

#include <sys/resource.h>

#include "cli/command_line.h"
#include "core/errors.h"
#include "tests/bounds_watchdog.h"
#include "tests/box_watcher.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "window/main_form.h"

namespace {

// Far above what these runs take, far below the endless layout they once ran into.
constexpr int kMaxSeconds = 20;
constexpr long kMaxGrowthMb = 1024;

struct ExtremeRun {
    const char* name;
    QStringList args;
};

const ExtremeRun kRuns[] = {
    {"x near 1e6, probe 1e-10",
     {"--start-x", "1e6", "--probe", "1e-10", "--fraction", "1", "--samples", "3"}},
    {"x near -1e6, probe 1e-10",
     {"--start-x", "-1000000", "--probe", "1e-10", "--fraction", "1", "--samples", "3"}},
    {"flat at 1e6, noise 6e-11",
     {"--plant", "0,0,1000000", "--lag", "off", "--fraction", "0", "--noise", "6e-11"}},
    {"flat at 1, noise 1e-16",
     {"--plant", "0,0,1", "--lag", "off", "--fraction", "0", "--noise", "1e-16"}},
    {"flat at 1e6, noise 1e-300", {"--plant", "0,0,1000000", "--lag", "off", "--noise", "1e-300"}},
};

double Ulp(double v) {
    return std::nextafter(std::fabs(v), std::numeric_limits<double>::infinity()) - std::fabs(v);
}

// The axes' rule: ordinary ranges as they are, too narrow ones widened around
// their centre to 32 units in the last place, and never a tick interval below 4.
TEST(ExtremeRuns, AxisRangeRule) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const double twoTo53 = 9007199254740992.0;
    struct Case {
        double lo, hi, wantLo, wantHi;
    } const kept[] = {
        {0.0, 1.0, 0.0, 1.0},
        {-2.84, 12.25, -2.84, 12.25},
        {3.5, 3.5, 2.5, 4.5},  // empty: 1 each way, as always
        {0.0, 0.0, -1.0, 1.0},
        {-kMax, kMax, -kMax / 4, kMax / 4},
        {twoTo53, twoTo53, twoTo53 - 32, twoTo53 + 32},  // 1 each way moves nothing here
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        const auto [lo, hi] = TChart::SteppableRange(c.lo, c.hi);
        EXPECT_EQ(lo, c.wantLo);
        EXPECT_EQ(hi, c.wantHi);
    }
    for (const double v : {1e6, -1e6, 1.0, 1e300, 5e-324}) {
        SCOPED_TRACE(testing::Message() << v);
        const double next = std::nextafter(v, 2 * v);
        const auto [lo, hi] = TChart::SteppableRange(v, next);
        EXPECT_EQ(hi - lo, 32 * Ulp(next));
        EXPECT_LE(lo, std::min(v, next));
        EXPECT_GE(hi, std::max(v, next));
        EXPECT_LE(std::fabs((lo + hi) / 2 - (v + next) / 2), Ulp(v));
        EXPECT_GE(TChart::TickStep(lo, hi, 1000), 4 * Ulp(std::max(std::fabs(lo), std::fabs(hi))));
    }
    // The default run's q axis over -2.84 .. 12.25 with room for 7 ticks.
    EXPECT_EQ(TChart::TickStep(-2.84, 12.25, 7), 5.0);
    EXPECT_EQ(TChart::TickStep(0.0, 1.0, 5), 0.2);
}

QJsonObject JsonReport(const QStringList& args) {
    const ProgramResult r = RunProgram(QStringLiteral(EXTREMUM_PROGRAM),
                                       QStringList{"--run", "--format", "json"} + args);
    return QJsonDocument::fromJson(r.out).object();
}

TEST(ExtremeRuns, WindowEndsWithTheRunsOwnEnding) {
    QLocale::setDefault(QLocale::c());
    BoundsWatchdog watchdog(kMaxSeconds, kMaxGrowthMb);
    for (const ExtremeRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        const QJsonObject json = JsonReport(run.args);
        ASSERT_FALSE(json.isEmpty());
        const QJsonArray boxes = json["boxes"].toArray();
        const CommandLine commandLine = ParseCommandLine(QStringList{"extremum"} + run.args);
        ASSERT_EQ(commandLine.action, CommandLine::Action::Window)
            << commandLine.text.toStdString();

        watchdog.Start(std::string("the window's run ") + run.name);
        QElapsedTimer timer;
        timer.start();
        auto form = std::make_unique<TForm1>(commandLine.settings);
        form->CheckBox1->setChecked(false);
        ASSERT_TRUE(ShowAndActivate(form.get()));
        BoxWatcher watcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // The charts take the points in the next pass of the event loop and
        // then lay themselves out; the whole window is painted.
        const TLineSeries* samples = form->Chart1->Series(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return samples->Line()->count() == samples->Count(); }));
        QCoreApplication::processEvents();
        const QPixmap shot = form->grab();
        QCoreApplication::processEvents();
        watchdog.Stop();

        EXPECT_FALSE(watcher.stuck);
        EXPECT_FALSE(shot.isNull());
        EXPECT_LT(timer.elapsed(), kMaxSeconds * 1000);
        EXPECT_GT(form->Chart1->Series(0)->Count(), 0);
        ASSERT_EQ(watcher.seen.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(watcher.seen[i].text, boxes[i]["text"].toString()) << i;
        }
        // The run's ending, as the JSON report has it (the error box's text, or null).
        const QString ending = form->LastRun().ending;
        EXPECT_EQ(ending.isEmpty(), json["ending"].isNull());
        if (!ending.isEmpty()) {
            EXPECT_EQ(ErrorBoxText(ending).toStdString(), json["ending"].toString().toStdString());
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The program as a child under a bound of its address space, where the build
// has no sanitizer that needs its own.
ProgramResult RunBounded(const QStringList& args) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("DISPLAY"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    if (kAddressSanitizer) {
        // These runs are about time and memory, not leaks. At the exit of the
        // flat plant's PDF run, LeakSanitizer (GCC 12's) faults in its own scan
        // of the dynamic TLS of the loaded modules ("Tracer caught signal 11"),
        // a fault of the leak checker that the other runs do not meet.
        e.insert(QStringLiteral("ASAN_OPTIONS"),
                 e.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    } else {
        p.setChildProcessModifier([] {
            const rlimit limit{3UL << 30, 3UL << 30};
            setrlimit(RLIMIT_AS, &limit);
        });
    }
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(EXTREMUM_PROGRAM), args);
    ProgramResult r;
    if (!p.waitForFinished(kMaxSeconds * 1000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

TEST(ExtremeRuns, PrintedReportEndsWithTheRunsOwnEnding) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ExtremeRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        const QJsonObject json = JsonReport(run.args);
        ASSERT_FALSE(json.isEmpty());
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QFile::remove(pdf);
        QElapsedTimer timer;
        timer.start();
        const ProgramResult r =
            RunBounded(QStringList{"--run", "--format", "pdf", "--output", pdf} + run.args);
        EXPECT_LT(timer.elapsed(), kMaxSeconds * 1000);
        // 3 for a run that an arithmetic fault ended, 0 otherwise, as in the JSON.
        EXPECT_EQ(r.status, json["ending"].isNull() ? 0 : 3) << r.err.toStdString();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        // The report's ending is the run's, as the JSON report has it.
        const ProgramResult text = RunProgram(QStringLiteral("pdftotext"), {pdf, "-"});
        ASSERT_EQ(text.status, 0) << text.err.toStdString();
        const QString words = QString::fromUtf8(text.out).simplified();
        const QString ending = json["ending"].isNull()
                                   ? QStringLiteral("Прогон дошёл до предела времени.")
                                   : "Прогон прерван ошибкой: " + json["ending"].toString();
        EXPECT_TRUE(words.contains(ending)) << ending.toStdString();
    }
}

}  // namespace
