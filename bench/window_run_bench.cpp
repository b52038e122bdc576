// Window runs of growing size: the CPU time of one press of ПУСК (messages
// off, no pause) until the window has drawn the run, for runs of 1,000 and
// 10,000 samples, and for the largest run the settings allow beside
// `extremum --run` with the same settings. Goals: 10,000 samples cost at most
// 12 times 1,000; the largest run at most 5 times the run without a window.
//
//   window_run_bench EXTREMUM [-platform offscreen]
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/command_line.h"
#include "widgets/application.h"
#include "window/main_form.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// A run that keeps moving: every difference counts, and a pass covers a
// little of the way, so x goes back and forth over the top.
QStringList Settings(int samplesPerPass, int passes) {
    return {"--threshold",  "-1000000",
            "--fraction",   "0.03",
            "--probe",      "1",
            "--pause-ms",   "0",
            "--samples",    QString::number(samplesPerPass),
            "--time-limit", QString::number(0.5 * samplesPerPass * passes - 1)};
}

double WindowCpu(const QStringList& settings) {
    const CommandLine cl = ParseCommandLine(QStringList{"extremum"} + settings);
    if (cl.action != CommandLine::Action::Window) {
        std::fprintf(stderr, "%s\n", qPrintable(cl.text));
        std::exit(2);
    }
    auto form = std::make_unique<TForm1>(cl.settings);
    form->CheckBox1->setChecked(false);
    form->show();
    QCoreApplication::processEvents();
    const double start = CpuSeconds();
    form->Button1->click();
    QCoreApplication::processEvents();  // the charts draw the run
    form->repaint();
    return CpuSeconds() - start;
}

// The run without a window, as a child process: its user and system time.
double RunCpu(const QString& program, const QStringList& settings) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    p.start(program, QStringList{"--run", "--format", "text"} + settings);
    p.waitForFinished(-1);
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
           seconds(before.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_run_bench EXTREMUM\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    WindowCpu(Settings(10, 10));  // warm-up
    const double small = WindowCpu(Settings(100, 10));
    std::printf("window run, 1000 samples:    %8.3f s CPU\n", small);
    std::fflush(stdout);
    const double large = WindowCpu(Settings(1000, 10));
    const QStringList largest = Settings(10000, 10);
    // The best of three: one run of either may lose a second to the machine.
    double window = WindowCpu(largest);
    double run = RunCpu(program, largest);
    for (int i = 1; i < 3; ++i) {
        window = std::min(window, WindowCpu(largest));
        run = std::min(run, RunCpu(program, largest));
    }
    const double growth = large / small;
    const double against = window / run;
    std::printf("window run, 10000 samples:   %8.3f s CPU  (%.1fx; goal at most 12x)\n", large,
                growth);
    std::printf("window run, 100000 samples:  %8.3f s CPU\n", window);
    std::printf("--run, 100000 samples:       %8.3f s CPU  (window %.1fx; goal at most 5x)\n", run,
                against);
    const bool ok = growth <= 12.0 && against <= 5.0;
    std::printf("%s\n", ok ? "goals met" : "GOAL MISSED");
    return ok ? 0 : 1;
}
