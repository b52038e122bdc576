// Long series on a chart: the CPU time of adding 100,000 points one at a time
// to each of two series of a chart, the chart brought up to date and painted
// after every 1,000 (100 passes), beside the same 100 passes over 2,000 points
// a series, which the chart draws point for point; and a step of the presenter
// scale with the long series beside the same with the short ones. Goals: the
// long series cost at most 4 times the short ones in all and in the scale
// step, and at most 3 times in their slowest pass.
//
//   chart_bench [-platform offscreen]
#include <time.h>

#include <QCoreApplication>
#include <QLineSeries>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "widgets/application.h"
#include "widgets/chart.h"

namespace {

constexpr int kPasses = 100;

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct Figures {
    double total = 0.0;    // every pass
    double slowest = 0.0;  // the slowest pass: adding, bringing up to date, painting
    double scaleStep = 0.0;
    qsizetype drawn = 0;  // the points the lines hold at the end
};

// Two noisy series, `count` points each, added in kPasses passes.
Figures Passes(int count) {
    TChart chart;
    chart.resize(900, 300);
    chart.show();
    QCoreApplication::processEvents();
    TLineSeries* series[] = {chart.Series(0), chart.AddSeries(Qt::blue)};
    std::mt19937 gen(1);
    std::normal_distribution<double> noise(0.0, 0.3);
    Figures f;
    const int perPass = count / kPasses;
    for (int pass = 0; pass < kPasses; ++pass) {
        const double start = CpuSeconds();
        for (int k = pass * perPass; k < (pass + 1) * perPass; ++k) {
            const double t = k * 0.01;
            series[0]->AddXY(t, std::sin(t / 50.0) + noise(gen));
            series[1]->AddXY(t, std::cos(t / 50.0) + noise(gen));
        }
        QCoreApplication::processEvents();
        chart.repaint();
        const double seconds = CpuSeconds() - start;
        f.total += seconds;
        f.slowest = std::max(f.slowest, seconds);
    }
    const double start = CpuSeconds();
    chart.SetScale(1.5, QRect(chart.pos(), QSize(1350, 450)));
    QCoreApplication::processEvents();
    chart.repaint();
    f.scaleStep = CpuSeconds() - start;
    f.drawn = series[0]->Line()->count() + series[1]->Line()->count();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    Passes(2000);  // warm-up: fonts, the chart's first layout
    const Figures shortRun = Passes(2000);
    const Figures longRun = Passes(100000);
    auto row = [](const char* name, const Figures& f) {
        std::printf(
            "%-28s %8.1f ms in all, slowest pass %6.1f ms, scale step %6.1f ms, "
            "%lld points drawn\n",
            name, f.total * 1e3, f.slowest * 1e3, f.scaleStep * 1e3,
            static_cast<long long>(f.drawn));
    };
    row("2 x 2,000 points (whole)", shortRun);
    row("2 x 100,000 points (reduced)", longRun);
    const double all = longRun.total / shortRun.total;
    const double slowest = longRun.slowest / shortRun.slowest;
    const double scale = longRun.scaleStep / shortRun.scaleStep;
    std::printf(
        "long / short: %.2fx in all (goal at most 4x), %.2fx slowest pass (goal at most "
        "3x), %.2fx scale step (goal at most 4x)\n",
        all, slowest, scale);
    const bool ok = all <= 4.0 && slowest <= 3.0 && scale <= 4.0;
    std::printf("%s\n", ok ? "goals met" : "GOAL MISSED");
    return ok ? 0 : 1;
}
