// A step of the presenter scale: the wall time from the key's action to the
// window painted at the new size, for each step up from 100 % to 300 % and
// back down, after the default run. Goal: every step at most 150 ms.
//
//   scale_step_bench [-platform offscreen]
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "bench/probe_common.h"
#include "widgets/application.h"
#include "window/main_form.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TForm1 form;
    form.CheckBox1->setChecked(false);
    form.show();
    QCoreApplication::processEvents();
    // The default run, its error box closed as soon as it is up: charts full of points.
    AutoDismissBoxes();
    form.Button1->click();
    QCoreApplication::processEvents();

    double worst = 0.0;
    auto step = [&](int percent) {
        QElapsedTimer clock;
        clock.start();
        form.SetScalePercent(percent);
        QCoreApplication::processEvents();  // the charts take their layout
        form.repaint();
        const double ms = clock.nsecsElapsed() / 1e6;
        worst = std::max(worst, ms);
        std::printf("scale %3d %%: %7.1f ms\n", percent, ms);
    };
    for (int round = 0; round < 2; ++round) {
        for (int percent : TForm1::kScaleSteps) {
            step(percent);
        }
        for (auto it = TForm1::kScaleSteps.rbegin(); it != TForm1::kScaleSteps.rend(); ++it) {
            step(*it);
        }
    }
    std::printf("slowest step: %.1f ms (goal at most 150 ms)\n", worst);
    const bool ok = worst <= 150.0;
    std::printf("%s\n", ok ? "goals met" : "GOAL MISSED");
    return ok ? 0 : 1;
}
