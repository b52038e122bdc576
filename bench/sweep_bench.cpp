// The memory of a series beside one run: `extremum --sweep` of 16 runs of
// 100,000 samples on 16 threads against a single `--run` of the same
// settings streamed as CSV, each a fresh process whose output is read to the
// end through a pipe. Prints the largest peak resident size of each and their
// ratio, and the series' time per run; exits with 1 when the series takes
// more than twice the single run's memory.
//
//   sweep_bench EXTREMUM [--runs N] [--warmup N]
#include "bench/child_run.h"

extern char** environ;

namespace {

constexpr double kSeriesOverRunMemory = 2.0;
constexpr int kSeriesRuns = 16;

const std::vector<std::string> kLargeRun = {"--samples",    "10000", "--time-step", "1",
                                            "--time-limit", "90000", "--format",    "csv"};

ChildRun Single(const std::string& program) {
    std::vector<std::string> args = {program, "--run"};
    args.insert(args.end(), kLargeRun.begin(), kLargeRun.end());
    return RunChild(args, environ, 0);
}

ChildRun Series(const std::string& program) {
    std::vector<std::string> args = {program, "--sweep",
                                     "seed=1:" + std::to_string(kSeriesRuns) + ":1", "--threads",
                                     std::to_string(kSeriesRuns)};
    args.insert(args.end(), kLargeRun.begin(), kLargeRun.end());
    return RunChild(args, environ, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s EXTREMUM [--runs N] [--warmup N]\n", argv[0]);
        return 2;
    }
    int runs = 3;
    int warmup = 1;
    ReadRunsAndWarmup(argc, argv, 2, runs, warmup);
    long singleRss = 0;
    long seriesRss = 0;
    std::vector<double> seriesSeconds;
    for (int i = 0; i < warmup + runs; ++i) {
        const ChildRun single = Single(argv[1]);
        const ChildRun series = Series(argv[1]);
        if (!single.ok || !series.ok) {
            return 1;
        }
        if (i >= warmup) {
            singleRss = std::max(singleRss, single.maxRssKb);
            seriesRss = std::max(seriesRss, series.maxRssKb);
            seriesSeconds.push_back(series.seconds);
        }
    }
    const double ratio = static_cast<double>(seriesRss) / static_cast<double>(singleRss);
    const bool ok = ratio <= kSeriesOverRunMemory;
    std::printf(
        "a series of %d runs of 100,000 samples on %d threads beside one such run, "
        "%d interleaved runs after %d warm-ups:\n",
        kSeriesRuns, kSeriesRuns, runs, warmup);
    std::printf("  one run (csv)     %7.1f MB peak resident\n",
                static_cast<double>(singleRss) / 1024.0);
    std::printf("  the series        %7.1f MB peak resident  %7.3f s (median)\n",
                static_cast<double>(seriesRss) / 1024.0, Median(seriesSeconds));
    std::printf("  series memory / run memory  %.2f (goal <= %.2f) %s\n", ratio,
                kSeriesOverRunMemory, ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
