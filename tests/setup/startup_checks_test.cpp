// The start-up checks: closed standard streams are reopened on /dev/null, and
// a missing display is named in one line instead of Qt's abort. The program's
// own tests run the real executable, given as the first argument.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "cli/startup_checks.h"
#include "tests/xcb_props.h"
#include "tests/xvfb_server.h"
#include "window/display_check.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::string g_program;

// The variables from which Qt picks its platform; every test sets its own.
const char* const kPlatformVariables[] = {"DISPLAY",
                                          "WAYLAND_DISPLAY",
                                          "WAYLAND_SOCKET",
                                          "XDG_SESSION_TYPE",
                                          "QT_QPA_PLATFORM",
                                          "XDG_RUNTIME_DIR",
                                          "QT_QPA_PLATFORM_PLUGIN_PATH"};

bool IsPlatformVariable(const std::string& entry) {
    for (const char* name : kPlatformVariables) {
        if (entry.rfind(std::string(name) + "=", 0) == 0) {
            return true;
        }
    }
    return false;
}

// A display number with no X server behind it.
std::string FreeDisplay() {
    for (int n = 4242;; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (!fs::exists(socket) && !fs::exists(lock)) {
            return ":" + std::to_string(n);
        }
    }
}

class ScratchDir {
  public:
    ScratchDir() {
        char name[] = "/tmp/startup-checks-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~ScratchDir() { fs::remove_all(path_); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Sets the platform variables for one check in this process; restores them after.
class PlatformEnv {
  public:
    explicit PlatformEnv(const std::vector<std::string>& set) {
        for (const char* name : kPlatformVariables) {
            if (const char* v = std::getenv(name)) {
                saved_.emplace_back(name, v);
            }
            unsetenv(name);
        }
        for (const std::string& e : set) {
            const size_t eq = e.find('=');
            setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
    }
    ~PlatformEnv() {
        for (const char* name : kPlatformVariables) {
            unsetenv(name);
        }
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

std::string Problem(const std::vector<std::string>& env, std::vector<std::string> args = {}) {
    PlatformEnv scoped(env);
    std::vector<char*> argv{const_cast<char*>("extremum")};
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return DisplayProblem(static_cast<int>(argv.size()) - 1, argv.data());
}

// A listening socket where a compositor would be; nothing answers beyond accept.
class FakeCompositorSocket {
  public:
    explicit FakeCompositorSocket(const std::string& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 4) == 0;
    }
    ~FakeCompositorSocket() { close(fd_); }
    bool Listening() const { return bound_; }

  private:
    int fd_ = -1;
    bool bound_ = false;
};

// ---- which platform, and whether it can start -------------------------------

struct PlatformCase {
    const char* why;
    std::vector<std::string> env;
    std::vector<std::string> args;
};

TEST(DisplayProblem, NoneForPlatformsThatNeedNoDisplay) {
    const PlatformCase cases[] = {
        {"offscreen needs no display", {"QT_QPA_PLATFORM=offscreen"}, {}},
        {"plugin names match in any case", {"QT_QPA_PLATFORM=OffScreen"}, {}},
        {"arguments after a colon", {"QT_QPA_PLATFORM=offscreen:fontengine=freetype"}, {}},
        {"the first of a list that starts", {"QT_QPA_PLATFORM=nosuch;minimal"}, {}},
        {"-platform wins over the environment",
         {"QT_QPA_PLATFORM=nosuch"},
         {"-platform", "offscreen"}},
        {"--platform as well", {}, {"--platform", "offscreen"}},
    };
    for (const PlatformCase& c : cases) {
        EXPECT_EQ(Problem(c.env, c.args), "") << c.why;
    }
}

TEST(DisplayProblem, NamesWhatIsMissing) {
    ScratchDir runtime;
    const std::string noServer = FreeDisplay();
    struct Case {
        const char* why;
        std::vector<std::string> env;
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"nothing set: xcb without DISPLAY", {}, {}, {"DISPLAY is not set"}},
        {"DISPLAY with no server", {"DISPLAY=" + noServer}, {}, {"no X server", noServer}},
        {"-display with no server", {}, {"-display", noServer}, {"no X server", noServer}},
        {"an unknown platform, with the known ones",
         {"QT_QPA_PLATFORM=nosuch"},
         {},
         {"no platform plugin \"nosuch\"", "offscreen", "xcb"}},
        {"-platform naming an unknown one", {}, {"-platform", "nosuch"}, {"\"nosuch\""}},
        {"WAYLAND_DISPLAY without a compositor, then xcb without DISPLAY",
         {"WAYLAND_DISPLAY=wayland-none", "XDG_RUNTIME_DIR=" + runtime.Path()},
         {},
         {"no Wayland compositor listens on " + runtime.Path() + "/wayland-none",
          "DISPLAY is not set"}},
        {"a Wayland session without XDG_RUNTIME_DIR",
         {"XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=wayland"},
         {},
         {"XDG_RUNTIME_DIR is not set"}},
        {"every one of a list fails",
         {"QT_QPA_PLATFORM=nosuch;xcb"},
         {},
         {"\"nosuch\"", "DISPLAY is not set"}},
    };
    for (const Case& c : cases) {
        const std::string problem = Problem(c.env, c.args);
        for (const std::string& m : c.mentions) {
            EXPECT_NE(problem.find(m), std::string::npos) << c.why << ": " << problem;
        }
    }
}

TEST(DisplayProblem, NoneWhenTheDisplayAnswers) {
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    EXPECT_EQ(Problem({"DISPLAY=" + server.Display()}), "");
    EXPECT_EQ(Problem({}, {"-display", server.Display()}), "");
    // A Wayland session whose compositor is gone still has X to fall back on.
    EXPECT_EQ(Problem({"DISPLAY=" + server.Display(), "WAYLAND_DISPLAY=/nonexistent/wayland-0"}),
              "");

    ScratchDir runtime;
    FakeCompositorSocket compositor(runtime.Path() + "/wayland-7");
    ASSERT_TRUE(compositor.Listening());
    EXPECT_EQ(Problem({"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=" + runtime.Path(),
                       "WAYLAND_DISPLAY=wayland-7"}),
              "");
    EXPECT_EQ(
        Problem({"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + runtime.Path() + "/wayland-7"}),
        "");
}

// ---- closed standard streams --------------------------------------------------

// In a child: closes `closed`, reopens, and reports through the exit code
// (bit fd) each closed descriptor that is not then open on /dev/null.
TEST(OpenClosedStandardStreams, ReopensClosedOnesOnDevNull) {
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    const std::vector<std::vector<int>> cases = {{2}, {0, 2}, {0, 1, 2}, {1}};
    for (const std::vector<int>& closed : cases) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int fd : closed) {
                close(fd);
            }
            OpenClosedStandardStreams();
            int bad = 0;
            for (int fd : closed) {
                struct stat s {};
                if (fstat(fd, &s) != 0 || !S_ISCHR(s.st_mode) || s.st_rdev != null.st_rdev) {
                    bad |= 1 << fd;
                }
            }
            // The next descriptor opened is past the standard ones.
            const int next = open("/dev/null", O_RDONLY);
            _exit(bad | (next > 2 ? 0 : 8));
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << closed.size() << " closed, from " << closed.front();
    }
}

// ---- the real program ------------------------------------------------------

// The test's environment without the platform variables, plus `extra`.
std::vector<std::string> ChildEnv(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!IsPlatformVariable(*e)) {
            env.emplace_back(*e);
        }
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts the program with `args` in `cwd` with `env`, its stdout and stderr on
// `outFd` and `errFd` where those are >= 0, then the descriptors `closeFds` closed.
pid_t Start(const std::vector<std::string>& env, const std::vector<int>& closeFds, int outFd,
            int errFd, const std::string& cwd, const std::vector<std::string>& args = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (outFd >= 0) {
            dup2(outFd, STDOUT_FILENO);
        }
        if (errFd >= 0) {
            dup2(errFd, STDERR_FILENO);
        }
        for (int fd = 3; fd < 1024; ++fd) {
            close(fd);
        }
        for (int fd : closeFds) {
            close(fd);
        }
        if (chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
        std::vector<char*> envp;
        for (const std::string& e : env) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(g_program.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

struct Finished {
    int status = 0;
    std::string out;
    std::string err;
};

// Reads both pipes to their end and reaps the child, or kills it after `limit`.
std::optional<Finished> Collect(pid_t pid, int out, int err, std::chrono::seconds limit) {
    Finished f;
    const auto end = Clock::now() + limit;
    std::vector<pollfd> fds{{out, POLLIN, 0}, {err, POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0 || poll(fds.data(), fds.size(), static_cast<int>(left)) <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return std::nullopt;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? f.out : f.err).append(buf, n);
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    waitpid(pid, &f.status, 0);
    return f;
}

TEST(Program, WithoutADisplaySaysSoInOneLineAndExitsWithOne) {
    ScratchDir dir;
    const std::string noServer = FreeDisplay();
    struct Case {
        const char* why;
        std::vector<std::string> env;
        std::string mentions;
        std::vector<std::string> args = {};
        std::string says = "нет экрана";  // the line is in the window's language
    };
    const Case cases[] = {
        {"neither DISPLAY nor WAYLAND_DISPLAY", {}, "DISPLAY is not set"},
        {"DISPLAY with no server behind it", {"DISPLAY=" + noServer}, noServer},
        {"an unknown QT_QPA_PLATFORM", {"QT_QPA_PLATFORM=nosuch"}, "\"nosuch\""},
        {"WAYLAND_DISPLAY with no compositor",
         {"WAYLAND_DISPLAY=wayland-none", "XDG_RUNTIME_DIR=" + dir.Path()},
         "no Wayland compositor"},
        {"in English", {}, "DISPLAY is not set", {"--language", "en"}, "no display to show"},
    };
    for (const Case& c : cases) {
        int out[2];
        int err[2];
        ASSERT_EQ(pipe(out), 0);
        ASSERT_EQ(pipe(err), 0);
        const pid_t pid = Start(ChildEnv(c.env), {}, out[1], err[1], dir.Path(), c.args);
        close(out[1]);
        close(err[1]);
        const std::optional<Finished> f = Collect(pid, out[0], err[0], std::chrono::seconds(30));
        close(out[0]);
        close(err[0]);
        ASSERT_TRUE(f.has_value()) << c.why << ": the program did not end";
        EXPECT_TRUE(WIFEXITED(f->status)) << c.why << ": ended by signal " << WTERMSIG(f->status);
        EXPECT_EQ(WEXITSTATUS(f->status), 1) << c.why;
        EXPECT_EQ(f->out, "") << c.why;
        EXPECT_EQ(std::count(f->err.begin(), f->err.end(), '\n'), 1) << c.why << ": " << f->err;
        EXPECT_EQ(f->err.back(), '\n') << c.why;
        EXPECT_NE(f->err.find(c.mentions), std::string::npos) << c.why << ": " << f->err;
        EXPECT_NE(f->err.find(c.says), std::string::npos) << c.why << ": " << f->err;
        EXPECT_NE(f->err.find("-platform offscreen"), std::string::npos) << c.why << ": " << f->err;
    }
}

// The run without a window loads neither X's libraries nor Qt's GUI: the
// display check lives in the window module. The dynamic loader's own account
// of what it loaded, read to the end.
TEST(Program, RunWithoutAWindowLoadsNoXNorGui) {
    ScratchDir dir;
    int out[2];
    int err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = Start(ChildEnv({"LD_DEBUG=libs"}), {}, out[1], err[1], dir.Path(),
                            {"--run", "--format", "json"});
    close(out[1]);
    close(err[1]);
    const std::optional<Finished> f = Collect(pid, out[0], err[0], std::chrono::seconds(30));
    close(out[0]);
    close(err[0]);
    ASSERT_TRUE(f.has_value()) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(f->status));
    EXPECT_EQ(WEXITSTATUS(f->status), 3);  // the default run's division by zero
    EXPECT_EQ(f->out.substr(0, 1), "{") << "not the JSON report";
    // The loader reported what it loaded, Qt Core among it, and nothing of X or Qt Gui.
    ASSERT_NE(f->err.find("calling init: "), std::string::npos) << f->err;
    EXPECT_NE(f->err.find("libQt6Core.so"), std::string::npos);
    for (const char* library :
         {"libxcb", "libX11", "libXau", "libQt6Gui", "libQt6Widgets", "extremum_window.so"}) {
        EXPECT_EQ(f->err.find(library), std::string::npos) << library << " loaded";
    }
}

// Waits for a top-level window titled `title` to be mapped, for at most
// `limit` or until `pid` ends. Needs SubstructureNotify selected on the root.
bool WindowAppears(xcb_connection_t* c, const std::string& title, pid_t pid,
                   std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    bool found = false;
    while (!found && Clock::now() < end && waitpid(pid, nullptr, WNOHANG) == 0) {
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, 200);  // woken by an event; the slice only bounds the exit check
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                found = found || HasTitle(c, w, title);
            }
            free(e);
        }
    }
    return found;
}

// Started with standard streams closed and no XDG_RUNTIME_DIR, the X
// connection would take descriptor 2 and Qt's first warning would go into it.
TEST(Program, WithClosedStandardStreamsShowsItsWindow) {
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    // Connected throughout: Xvfb resets, and refuses connections for a moment,
    // whenever its last client leaves.
    xcb_connection_t* c = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    ScratchDir dir;
    const std::vector<std::vector<int>> cases = {{2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        const pid_t pid = Start(ChildEnv({"DISPLAY=" + server.Display(), "QT_QPA_PLATFORM=xcb"}),
                                closed, -1, -1, dir.Path());
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(WindowAppears(c, "Form1", pid, std::chrono::seconds(30)))
            << closed.size() << " standard streams closed: no window";
        for (int fd : closed) {
            std::error_code ec;
            const fs::path target =
                fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), ec);
            EXPECT_EQ(target.string(), "/dev/null")
                << "descriptor " << fd << " of the running program";
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    xcb_disconnect(c);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    g_program = fs::absolute(argv[1]).string();
    return RUN_ALL_TESTS();
}
