// The reports of a large run side by side: `extremum --run --format F` for
// text, CSV and JSON on a run of 100,000 samples, each a fresh process whose
// output is read to the end through a pipe, the formats interleaved. Prints the
// median time and the largest peak resident size of each format, and the
// ratios; exits with 1 when JSON takes more than 1.3 times CSV's time, or CSV or
// JSON more than 1.25 times the text report's memory.
//
//   report_bench EXTREMUM [--runs N] [--warmup N]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kJsonOverCsvTime = 1.3;
constexpr double kOverTextMemory = 1.25;

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Measure {
    double seconds = -1;
    long maxRssKb = 0;
    size_t bytes = 0;
};

// One run from spawn to exit with its output read through a pipe; the time is
// negative on a failure.
Measure RunOnce(const std::string& program, const char* format) {
    std::vector<std::string> args = {program,       "--run", "--samples",    "10000",
                                     "--time-step", "1",     "--time-limit", "90000",
                                     "--format",    format};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    Measure m;
    int fds[2];
    if (pipe(fds) != 0) {
        return m;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const long long start = NowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return m;
    }
    static char buf[1 << 16];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        m.bytes += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long end = NowNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || m.bytes == 0) {
        std::fprintf(stderr, "%s --format %s ended with status %d after %zu bytes\n",
                     program.c_str(), format, status, m.bytes);
        return m;
    }
    m.seconds = static_cast<double>(end - start) / 1e9;
    m.maxRssKb = usage.ru_maxrss;
    return m;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s EXTREMUM [--runs N] [--warmup N]\n", argv[0]);
        return 2;
    }
    int runs = 5;
    int warmup = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--warmup") == 0) {
            warmup = std::max(0, std::atoi(argv[i + 1]));
        }
    }
    const char* formats[] = {"text", "csv", "json"};
    std::vector<double> times[3];
    long rss[3] = {};
    size_t bytes[3] = {};
    for (int i = 0; i < warmup + runs; ++i) {
        for (int f = 0; f < 3; ++f) {
            const Measure m = RunOnce(argv[1], formats[f]);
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
