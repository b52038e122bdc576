// Start-up and press benchmark: runs the program's window and two plain-Qt
// reference programs interleaved, each as a fresh process, and reports
// medians (min, max) of start to first frame, peak resident memory and one
// press of the start button, with the ratios to the plain-Qt program.
//
//   startup_bench [--runs N] [--warmup N] [--x11]
//
// --x11 starts an Xvfb server of its own; otherwise the offscreen platform.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/xvfb_server.h"

namespace {

// Nanoseconds of the monotonic clock, which all processes of the machine share; a probe's `frame`
// stamp can therefore be set against a time taken here, and a change of the wall clock does not
// disturb the difference.
long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The figures of one process; a pressMs of -1 means that it printed no `press` line.
struct Sample {
    double startMs = 0;
    double rssMiB = 0;
    double pressMs = -1;
};

// The 2 ms pause after the first pass, left out of the press time.
constexpr double kPauseMs = 2.0;

// Starts one probe, gathers its standard output and takes the figures from its `frame` and `press`
// lines. `out` is written only on success; an abnormal exit, a non-zero status or a missing
// `frame` line gives false.
bool RunOnce(const std::string& program, bool press, const std::vector<std::string>& env,
             Sample& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return false;
    }
    // Taken before fork, so that the start time includes making the process and loading the
    // program.
    const long long spawned = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(pipeFds[0]);
        // putenv keeps the pointer it is given, hence the copy. This runs in the child, so the
        // benchmark's own environment stays as it was.
        for (const std::string& e : env) {
            putenv(strdup(e.c_str()));
        }
        if (press) {
            execl(program.c_str(), program.c_str(), "--press", nullptr);
        } else {
            execl(program.c_str(), program.c_str(), nullptr);
        }
        // Reached only when execl fails; the parent then sees status 127 and counts the run as
        // failed. _exit leaves the stdio buffers copied from the parent unflushed.
        _exit(127);
    }
    // While the parent holds a write end, read would never report the end of the output and the
    // loop below would hang.
    close(pipeFds[1]);
    std::string output;
    char buf[256];
    ssize_t n;
    // Drained before the wait: a child that fills the pipe would otherwise block and never exit.
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) {
        output.append(buf, n);
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would give the largest peak
    // of all children so far.
    wait4(pid, &status, 0, &usage);
    long long frame = 0, pressNs = -1;
    for (size_t pos = 0; pos < output.size();) {
        const size_t end = output.find('\n', pos);
        const std::string line = output.substr(pos, end - pos);
        // sscanf leaves its target alone when the line does not match, so both patterns can be
        // tried on each line.
        std::sscanf(line.c_str(), "frame %lld", &frame);
        std::sscanf(line.c_str(), "press %lld", &pressNs);
        pos = end == std::string::npos ? output.size() : end + 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frame == 0) {
        return false;
    }
    // Nanoseconds to milliseconds: a frame 250,000,000 ns after the spawn gives 250.0. Linux
    // reports ru_maxrss in KiB, hence the division by 1024.
    out.startMs = (frame - spawned) / 1e6;
    out.rssMiB = usage.ru_maxrss / 1024.0;
    // A press of 14,500,000 ns is 14.5 ms, less the pause 12.5 ms.
    out.pressMs = pressNs < 0 ? -1 : pressNs / 1e6 - (press ? kPauseMs : 0);
    return true;
}

struct Stats {
    double median, min, max;
};

// Sorts its own copy and needs at least one value. An even count takes the mean of the middle two:
// 4, 1, 3, 2 gives 2.5.
Stats Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 30, warmup = 3;
    bool x11 = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc) {
            warmup = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--x11")) {
            x11 = true;
        }
    }
    // The probes are looked for beside this executable, so the working directory does not matter.
    const std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path();
    struct Program {
        std::string name, path;
        bool press;
    };
    const std::vector<Program> programs = {
        {"program", (dir / "probe_ours").string(), true},
        {"plain Qt", (dir / "probe_plain").string(), true},
        {"bare QMainWindow", (dir / "probe_bare").string(), false},
    };

    // Declared outside the branch so that the server lives through all the runs.
    std::unique_ptr<XvfbServer> xvfb;
    std::vector<std::string> env;
    if (x11) {
        xvfb = std::make_unique<XvfbServer>();
        const std::string display = xvfb->Display();
        if (display.empty()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        env = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display};
    } else {
        env = {"QT_QPA_PLATFORM=offscreen"};
    }

    std::map<std::string, std::vector<Sample>> samples;
    for (int run = 0; run < warmup + runs; ++run) {
        for (size_t k = 0; k < programs.size(); ++k) {
            // With three programs the orders are 0 1 2, then 1 2 0, then 2 0 1, so none keeps the
            // place after the same neighbour's start or always goes first.
            const Program& p = programs[(run + k) % programs.size()];  // interleaved, rotating
            Sample s;
            if (!RunOnce(p.path, p.press, env, s)) {
                std::fprintf(stderr, "%s failed\n", p.path.c_str());
                return 1;
            }
            if (run >= warmup) {
                samples[p.name].push_back(s);
            }
        }
    }
    xvfb.reset();

    std::printf("platform: %s, %d runs after %d warm-ups, median (min - max)\n\n",
                x11 ? "xcb on Xvfb" : "offscreen", runs, warmup);
    std::printf("%-18s %-28s %-28s %-28s\n", "", "start to first frame, ms", "peak RSS, MiB",
                "one press, ms");
    std::map<std::string, std::array<Stats, 3>> table;
    // The program started without --press still has its press values summarised, but its column
    // shows a dash.
    for (const Program& p : programs) {
        std::vector<double> start, rss, press;
        for (const Sample& s : samples[p.name]) {
            start.push_back(s.startMs);
            rss.push_back(s.rssMiB);
            press.push_back(s.pressMs);
        }
        const Stats a = Summarise(start), b = Summarise(rss), c = Summarise(press);
        table[p.name] = {a, b, c};
        char pressText[64] = "-";
        if (p.press) {
            std::snprintf(pressText, sizeof pressText, "%.2f (%.2f - %.2f)", c.median, c.min,
                          c.max);
        }
        std::printf("%-18s %7.1f (%6.1f - %6.1f)        %6.1f (%5.1f - %5.1f)         %s\n",
                    p.name.c_str(), a.median, a.min, a.max, b.median, b.min, b.max, pressText);
    }
    // The names are the keys of the table and must match those in `programs`; operator[] would
    // quietly add an empty entry for another spelling.
    const auto& ours = table["program"];
    const auto& plain = table["plain Qt"];
    std::printf(
        "\nratio program / plain Qt: start %.3f (target <= 1.1), memory %.3f (<= 1.15), "
        "press %.3f (<= 1.0)\n",
        ours[0].median / plain[0].median, ours[1].median / plain[1].median,
        ours[2].median / plain[2].median);
    // The targets are printed for the reader only; the exit status does not depend on them.
    return 0;
}
