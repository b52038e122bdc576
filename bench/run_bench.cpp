// The run without a window, as a grading script calls it: `extremum --run
// --format json` from spawn to exit, beside a program that links Qt Core only
// and prints one line. Both run as fresh processes, interleaved, with no
// display in their environment and their output read to the end. Exits with
// 1 when the run takes more than kGoal times the reference's median.
//
//   run_bench EXTREMUM CORE_PROBE [--runs N] [--warmup N]
#include "bench/child_run.h"

extern char** environ;

namespace {

// The run without a window may take at most this many times the reference.
constexpr double kGoal = 1.2;

// The environment less the display and the platform.
std::vector<char*> Environment() {
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
            std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(nullptr);
    return env;
}

// Milliseconds from spawn to exit; -1 on a failure.
double TimeOnce(const std::vector<std::string>& args, std::vector<char*>& env, int expectStatus) {
    const ChildRun r = RunChild(args, env.data(), expectStatus);
    return r.ok ? r.seconds * 1e3 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s EXTREMUM CORE_PROBE [--runs N] [--warmup N]\n", argv[0]);
        return 2;
    }
    int runs = 200;
    int warmup = 10;
    ReadRunsAndWarmup(argc, argv, 3, runs, warmup);
    std::vector<char*> env = Environment();
    const std::vector<std::string> ours = {argv[1], "--run", "--format", "json"};
    const std::vector<std::string> probe = {argv[2]};
    std::vector<double> tOurs, tProbe;
    for (int i = 0; i < warmup + runs; ++i) {
        const double a = TimeOnce(ours, env, 3);
        const double b = TimeOnce(probe, env, 0);
        if (a < 0 || b < 0) {
            return 1;
        }
        if (i >= warmup) {
            tOurs.push_back(a);
            tProbe.push_back(b);
        }
    }
    const double mo = Median(tOurs);
    const double mp = Median(tProbe);
    std::printf("run without a window, %d interleaved runs after %d warm-ups (medians):\n", runs,
                warmup);
    std::printf("  extremum --run --format json  %7.2f ms\n", mo);
    std::printf("  Qt Core program, one line     %7.2f ms\n", mp);
    const double ratio = mo / mp;
    std::printf("  ratio                         %7.2f (goal: at most %.1f)\n", ratio, kGoal);
    if (ratio > kGoal) {
        std::printf("  goal missed\n");
        return 1;
    }
    return 0;
}
