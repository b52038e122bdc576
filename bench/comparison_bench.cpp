// The comparison of the methods in its window against the same comparison
// worked out as `extremum --run --compare` works it out (RunComparison with
// sinks that take nothing), both methods about 100,000 samples on the
// comparison's own settings stretched: the wall time of each (median of the
// runs), their ratio, and the longest a key press posted to the window every
// 5 ms waited to be delivered while the window's comparison went. Goals: the
// window at most 3 times the run without it, and no key waiting over 100 ms.
// Exits with 1 when a goal is missed.
//
//   comparison_bench [--runs N] [--warmup N]   (QT_QPA_PLATFORM=offscreen)
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/comparison/comparison.h"
#include "core/settings.h"
#include "core/translations.h"
#include "widgets/application.h"
#include "window/comparison_window.h"

namespace {

constexpr double kWindowOverRun = 3.0;
constexpr double kLongestWaitMs = 100.0;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Records when each posted key press arrives, and the longest wait.
class KeyWaits : public QObject {
  public:
    QElapsedTimer clock;
    std::vector<qint64> posted;  // ns, in order
    size_t delivered = 0;
    double longestMs = 0.0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift && delivered < posted.size()) {
            longestMs = std::max(longestMs, (clock.nsecsElapsed() - posted[delivered]) / 1e6);
            ++delivered;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int warmup = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--warmup") == 0) {
            warmup = std::max(0, std::atoi(argv[i + 1]));
        }
    }
    TApplication app(argc, argv);
    RunSettings settings;
    QFile preset(ComparisonPresetPath());
    if (!preset.open(QIODevice::ReadOnly) ||
        !ApplySettingsJson(settings, preset.readAll()).isEmpty()) {
        std::fprintf(stderr, "comparison_bench: the comparison's settings cannot be read\n");
        return 1;
    }
    settings.samplesPerPass = 1000;
    settings.timePerSample = 1;
    settings.timeLimit = 99000;

    std::vector<double> alone;
    std::vector<double> shown;
    double longestWaitMs = 0.0;
    size_t samples[2] = {};
    for (int i = 0; i < warmup + runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        SilentSink fitSink;
        PerturbationSink perturbationSink;
        const ComparisonRecord record = RunComparison(settings, fitSink, perturbationSink);
        const double runSeconds = timer.nsecsElapsed() / 1e9;
        samples[0] = record.tracks[kFitMethod].size();
        samples[1] = record.tracks[kPerturbationMethod].size();

        ComparisonWindow window(settings);
        window.show();
        for (int pass = 0; pass < 100 && !window.isVisible(); ++pass) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        KeyWaits waits;
        window.installEventFilter(&waits);
        waits.clock.start();
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, &window, [&] {
            waits.posted.push_back(waits.clock.nsecsElapsed());
            QCoreApplication::postEvent(&window,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, {}));
        });
        press.start(5);
        timer.restart();
        window.RunButton()->click();
        const double windowSeconds = timer.nsecsElapsed() / 1e9;
        press.stop();
        QCoreApplication::processEvents();
        if (i >= warmup) {
            alone.push_back(runSeconds);
            shown.push_back(windowSeconds);
            longestWaitMs = std::max(longestWaitMs, waits.longestMs);
        }
    }
    const double ratio = Median(shown) / Median(alone);
    const bool fast = ratio <= kWindowOverRun;
    const bool answers = longestWaitMs <= kLongestWaitMs;
    std::printf(
        "Comparison of %zu (fit) and %zu (perturbation) samples, %d runs after %d warm-ups:\n",
        samples[0], samples[1], runs, warmup);
    std::printf("  RunComparison alone   %7.3f s (median)\n", Median(alone));
    std::printf("  in the window         %7.3f s (median)\n", Median(shown));
    std::printf("  window / alone        %.2f (goal <= %.2f) %s\n", ratio, kWindowOverRun,
                fast ? "ok" : "FAILED");
    std::printf("  longest key wait      %.1f ms (goal <= %.0f) %s\n", longestWaitMs,
                kLongestWaitMs, answers ? "ok" : "FAILED");
    return fast && answers ? 0 : 1;
}
