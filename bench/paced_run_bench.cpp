// A paced run in the window: the default settings at pace-ms 50, messages
// off, from the press of ПУСК to the end of the run (its error box closed at
// once). Its samples (20) wait 50 ms each; the goal is that the whole run takes
// at most 10 % more, painting included. The best of three presses counts.
//
//   paced_run_bench [-platform offscreen]
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/probe_common.h"
#include "widgets/application.h"
#include "window/main_form.h"

namespace {

constexpr int kPaceMs = 50;

struct PacedPress {
    double seconds;
    size_t samples;
};

// One press of ПУСК at the pace; the run's error box is closed as soon as it
// is up (AutoDismissBoxes).
PacedPress Press() {
    RunSettings settings;
    settings.paceMs = kPaceMs;
    auto form = std::make_unique<TForm1>(settings);
    form->CheckBox1->setChecked(false);
    form->show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    form->Button1->click();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    size_t samples = 0;
    for (const PassRecord& pass : form->LastRun().passes) {
        samples += pass.samples.size();
    }
    return {seconds, samples};
}

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    AutoDismissBoxes();
    Press();  // warm-up
    PacedPress best = Press();
    for (int i = 1; i < 3; ++i) {
        const PacedPress run = Press();
        best.seconds = std::min(best.seconds, run.seconds);
    }
    const double waits = static_cast<double>(best.samples) * kPaceMs / 1000.0;
    const double ratio = best.seconds / waits;
    std::printf("paced run, %zu samples at %d ms: %6.3f s  (%.3fx the waits; goal at most 1.10x)\n",
                best.samples, kPaceMs, best.seconds, ratio);
    const bool ok = best.samples > 0 && ratio <= 1.10;
    std::printf("%s\n", ok ? "goals met" : "GOAL MISSED");
    return ok ? 0 : 1;
}
