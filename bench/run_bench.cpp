// The run without a window, as a grading script calls it: `extremum --run
// --format json` from spawn to exit, beside a program that links Qt Core only
// and prints one line. Both run as fresh processes, interleaved, with no
// display in their environment and their output read to the end. Exits with
// 1 when the run takes more than kGoal times the reference's median.
//
//   run_bench EXTREMUM CORE_PROBE [--runs N] [--warmup N]
#include <spawn.h>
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

// The run without a window may take at most this many times the reference.
constexpr double kGoal = 1.2;

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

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

// Milliseconds from spawn to exit, the output read through a pipe; -1 on failure.
double TimeOnce(std::vector<std::string> args, std::vector<char*>& env, int expectStatus) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const long long start = NowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    char buf[65536];
    size_t total = 0;
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        total += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const long long end = NowNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expectStatus || total == 0) {
        std::fprintf(stderr, "%s ended with status %d after %zu bytes\n", argv[0], status, total);
        return -1;
    }
    return static_cast<double>(end - start) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s EXTREMUM CORE_PROBE [--runs N] [--warmup N]\n", argv[0]);
        return 2;
    }
    int runs = 200;
    int warmup = 10;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--warmup") == 0) {
            warmup = std::atoi(argv[i + 1]);
        }
    }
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
