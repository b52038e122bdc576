// The two methods' runs side by side: `extremum --run --format json` of
// 100,000 samples of the fit method (ten passes of 10,000) and of the
// perturbation method (one sample per half unit of time up to 49,999.5), each a fresh
// process whose output is read to the end through a pipe, the methods
// interleaved. Prints the median time and the peak resident size of each, and
// the ratio; exits with 1 when the perturbation method takes longer than the
// fit method.
//
//   method_bench EXTREMUM [--runs N] [--warmup N]
#include "bench/child_run.h"

extern char** environ;

namespace {

constexpr double kPerturbationOverFitTime = 1.0;

// One run of `method`; a negative time on a failure.
ChildRun RunOnce(const std::string& program, int method) {
    std::vector<std::string> arguments =
        method == 0
            ? std::vector<std::string>{program,       "--run", "--samples",    "10000",
                                       "--time-step", "1",     "--time-limit", "90000",
                                       "--format",    "json"}
            : std::vector<std::string>{program,        "--run",   "--method", "perturbation",
                                       "--time-limit", "49999.5", "--format", "json"};
    ChildRun r = RunChild(arguments, environ, 0);
    if (!r.ok) {
        r.seconds = -1;
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s EXTREMUM [--runs N] [--warmup N]\n", argv[0]);
        return 2;
    }
    int runs = 5;
    int warmup = 1;
    ReadRunsAndWarmup(argc, argv, 2, runs, warmup);
    const char* methods[] = {"fit", "perturbation"};
    std::vector<double> times[2];
    long rss[2] = {};
    size_t bytes[2] = {};
    for (int i = 0; i < warmup + runs; ++i) {
        for (int m = 0; m < 2; ++m) {
            const ChildRun r = RunOnce(argv[1], m);
            if (r.seconds < 0) {
                std::fprintf(stderr, "method_bench: the %s run failed\n", methods[m]);
                return 1;
            }
            if (i >= warmup) {
                times[m].push_back(r.seconds);
                rss[m] = std::max(rss[m], r.maxRssKb);
                bytes[m] = r.bytes;
            }
        }
    }
    std::printf("JSON of 100,000 samples of each method, %d interleaved runs after %d warm-ups:\n",
                runs, warmup);
    double median[2];
    for (int m = 0; m < 2; ++m) {
        median[m] = Median(times[m]);
        std::printf("  %-12s %7.3f s (median)  %7.1f MB peak resident  %9zu bytes\n", methods[m],
                    median[m], static_cast<double>(rss[m]) / 1024.0, bytes[m]);
    }
    const double ratio = median[1] / median[0];
    const bool ok = ratio <= kPerturbationOverFitTime;
    std::printf("  perturbation time / fit time  %.2f (goal <= %.2f) %s\n", ratio,
                kPerturbationOverFitTime, ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
