// The comparison of the methods in its window against the same comparison
// worked out as `extremum --run --compare` works it out (RunComparison with
// sinks that take nothing), both methods about 100,000 samples on the
// comparison's own settings stretched: the wall time of each (median of the
// runs), their ratio, and the longest a key press, pressed every 5 ms from
// another thread, waited to be taken up while the window's comparison went. Goals: the
// window at most 3 times the run without it, and no key waiting over 100 ms.
// Exits with 1 when a goal is missed.
//
//   comparison_bench [--runs N] [--warmup N]   (QT_QPA_PLATFORM=offscreen)
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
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

// A user's key presses, one every 5 ms, posted from a thread of their own,
// so that a press falls due even while the window's thread is busy; each
// carries the time it was pressed, and the window's filter notes how long it
// waited to be taken up.
class KeyWaits : public QObject {
  public:
    KeyWaits(QObject* window) : window_(window) {
        clock_.start();
        presser_ = std::thread([this] {
            while (!done_) {
                auto* press = new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, {});
                press->setTimestamp(static_cast<quint64>(clock_.nsecsElapsed() / 1000));
                QCoreApplication::postEvent(window_, press);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~KeyWaits() override { Stop(); }

    void Stop() {
        done_ = true;
        if (presser_.joinable()) {
            presser_.join();
        }
    }

    double LongestMs() const { return longestMs_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
            const auto pressedUs = static_cast<qint64>(static_cast<QKeyEvent*>(event)->timestamp());
            longestMs_ = std::max(longestMs_, (clock_.nsecsElapsed() / 1000 - pressedUs) / 1e3);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QObject* window_;
    QElapsedTimer clock_;
    std::atomic<bool> done_{false};
    std::thread presser_;
    double longestMs_ = 0.0;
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
    // The preset's time step kept (the search signal needs its samples per
    // period); 100 passes of 1000 samples fill the span, and the perturbation
    // method takes one sample per step of it, 99,999.
    settings.samplesPerPass = 1000;
    settings.timeLimit = 49999;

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
        KeyWaits waits(&window);
        window.installEventFilter(&waits);
        timer.restart();
        window.RunButton()->click();
        const double windowSeconds = timer.nsecsElapsed() / 1e9;
        waits.Stop();
        QCoreApplication::processEvents();
        if (i >= warmup) {
            alone.push_back(runSeconds);
            shown.push_back(windowSeconds);
            longestWaitMs = std::max(longestWaitMs, waits.LongestMs());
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
