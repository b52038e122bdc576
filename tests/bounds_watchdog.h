// A watchdog over a piece of work that must end in bounded time and memory:
// from Start to Stop, running longer than its seconds or growing the process
// by more than its megabytes names the work on stderr and aborts, so that a
// test fails at once instead of hanging or exhausting the machine.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

// The resident set of the process, in MB; 0 where it cannot be read.
inline long ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

class BoundsWatchdog {
  public:
    BoundsWatchdog(int maxSeconds, long maxGrowthMb)
        : maxSeconds_(maxSeconds), maxGrowthMb_(maxGrowthMb), thread_([this] { Watch(); }) {}
    ~BoundsWatchdog() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    BoundsWatchdog(const BoundsWatchdog&) = delete;
    BoundsWatchdog& operator=(const BoundsWatchdog&) = delete;

    void Start(const std::string& name) {
        std::lock_guard lock(mutex_);
        name_ = name;
        startMb_ = ResidentMb();
        start_ = std::chrono::steady_clock::now();
        running_ = true;
    }
    void Stop() {
        std::lock_guard lock(mutex_);
        running_ = false;
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            wake_.wait_for(lock, std::chrono::milliseconds(20));
            if (!running_) {
                continue;
            }
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start_);
            const long growth = ResidentMb() - startMb_;
            if (elapsed > std::chrono::seconds(maxSeconds_) || growth > maxGrowthMb_) {
                std::fprintf(stderr, "%s: past the bound (%lld ms, %ld MB more)\n", name_.c_str(),
                             static_cast<long long>(elapsed.count()), growth);
                std::abort();
            }
        }
    }

    const int maxSeconds_;
    const long maxGrowthMb_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool running_ = false;
    std::string name_;
    long startMb_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::thread thread_;  // last: starts once the rest is set up
};
