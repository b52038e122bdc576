// A paced run in the window: the default settings at pace-ms 50, messages
// off, from the press of ПУСК to the end of the run (its error box closed at
// once). Its 20 samples wait 20 x 50 ms; the goal is that the whole run takes
// at most 10 % more, painting included. The best of three presses counts.
//
//   paced_run_bench [-platform offscreen]
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "widgets/application.h"
#include "window/main_form.h"

namespace {

constexpr int kPaceMs = 50;

double PacedRunSeconds() {
    RunSettings settings;
    settings.paceMs = kPaceMs;
    auto form = std::make_unique<TForm1>(settings);
    form->CheckBox1->setChecked(false);
    form->show();
    QCoreApplication::processEvents();
    // The default run ends in its error box: closed as soon as it is up, the
    // time it stood open taken off.
    QElapsedTimer boxOpen;
    qint64 boxMs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (!boxOpen.isValid()) {
                boxOpen.start();
            }
            boxMs = boxOpen.elapsed();
            box->done(0);
        }
    });
    closer.start(1);
    QElapsedTimer clock;
    clock.start();
    form->Button1->click();
    const qint64 total = clock.elapsed();
    return static_cast<double>(total - boxMs) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    PacedRunSeconds();  // warm-up
    double best = PacedRunSeconds();
    for (int i = 1; i < 3; ++i) {
        best = std::min(best, PacedRunSeconds());
    }
    const double waits = 20 * kPaceMs / 1000.0;
    const double ratio = best / waits;
    std::printf("paced run, 20 samples at %d ms: %6.3f s  (%.3fx the waits; goal at most 1.10x)\n",
                kPaceMs, best, ratio);
    const bool ok = ratio <= 1.10;
    std::printf("%s\n", ok ? "goals met" : "GOAL MISSED");
    return ok ? 0 : 1;
}
