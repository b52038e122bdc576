// One run of a program as a fresh process, for the benchmarks that time whole
// processes: spawned with the given environment, its standard output read to
// the end through a pipe, and waited for with its resource use.
#pragma once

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

struct ChildRun {
    bool ok = false;       // spawned, exited with the expected status, wrote something
    double seconds = 0.0;  // from spawn to exit
    long maxRssKb = 0;     // peak resident size
    size_t bytes = 0;      // of standard output
};

inline ChildRun RunChild(std::vector<std::string> args, char** env, int expectStatus) {
    auto now = [] {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
    };
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    ChildRun r;
    int fds[2];
    if (pipe(fds) != 0) {
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const double start = now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    static char buf[1 << 16];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        r.bytes += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = now() - start;
    r.maxRssKb = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == expectStatus && r.bytes > 0;
    if (!r.ok) {
        std::fprintf(stderr, "%s ended with status %d after %zu bytes\n", argv[0], status, r.bytes);
    }
    return r;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// "--runs N" and "--warmup N" from argv[first] on.
inline void ReadRunsAndWarmup(int argc, char** argv, int first, int& runs, int& warmup) {
    for (int i = first; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--warmup") == 0) {
            warmup = std::max(0, std::atoi(argv[i + 1]));
        }
    }
}
