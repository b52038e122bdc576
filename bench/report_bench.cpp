// The reports of a large run side by side: `extremum --run --format F` for
// text, CSV and JSON on a run of 100,000 samples, each a fresh process whose
// output is read to the end through a pipe, the formats interleaved. Prints the
// median time and the largest peak resident size of each format, and the
// ratios; exits with 1 when JSON takes more than 1.3 times CSV's time, or CSV or
// JSON more than 1.25 times the text report's memory.
//
//   report_bench EXTREMUM [--runs N] [--warmup N]
#include "bench/child_run.h"

extern char** environ;

namespace {

constexpr double kJsonOverCsvTime = 1.3;
constexpr double kOverTextMemory = 1.25;

// One run of the report in `format`; a negative time on a failure.
ChildRun RunOnce(const std::string& program, const char* format) {
    ChildRun r = RunChild({program, "--run", "--samples", "10000", "--time-step", "1",
                           "--time-limit", "90000", "--format", format},
                          environ, 0);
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
    const char* formats[] = {"text", "csv", "json"};
    std::vector<double> times[3];
    long rss[3] = {};
    size_t bytes[3] = {};
    for (int i = 0; i < warmup + runs; ++i) {
        for (int f = 0; f < 3; ++f) {
            const ChildRun m = RunOnce(argv[1], formats[f]);
            if (m.seconds < 0) {
                return 1;
            }
            if (i >= warmup) {
                times[f].push_back(m.seconds);
                rss[f] = std::max(rss[f], m.maxRssKb);
                bytes[f] = m.bytes;
            }
        }
    }
    std::printf("reports of a run of 100,000 samples, %d interleaved runs after %d warm-ups:\n",
                runs, warmup);
    double median[3];
    for (int f = 0; f < 3; ++f) {
        median[f] = Median(times[f]);
        std::printf("  %-5s %7.3f s (median)  %7.1f MB peak resident  %9zu bytes\n", formats[f],
                    median[f], static_cast<double>(rss[f]) / 1024.0, bytes[f]);
    }
    const double jsonOverCsv = median[2] / median[1];
    const double csvOverText = static_cast<double>(rss[1]) / static_cast<double>(rss[0]);
    const double jsonOverText = static_cast<double>(rss[2]) / static_cast<double>(rss[0]);
    const bool timeOk = jsonOverCsv <= kJsonOverCsvTime;
    const bool memoryOk = csvOverText <= kOverTextMemory && jsonOverText <= kOverTextMemory;
    std::printf("  JSON time / CSV time        %.2f (goal <= %.2f) %s\n", jsonOverCsv,
                kJsonOverCsvTime, timeOk ? "ok" : "FAILED");
    std::printf("  CSV memory / text memory    %.2f (goal <= %.2f) %s\n", csvOverText,
                kOverTextMemory, csvOverText <= kOverTextMemory ? "ok" : "FAILED");
    std::printf("  JSON memory / text memory   %.2f (goal <= %.2f) %s\n", jsonOverText,
                kOverTextMemory, jsonOverText <= kOverTextMemory ? "ok" : "FAILED");
    return timeOk && memoryOk ? 0 : 1;
}
