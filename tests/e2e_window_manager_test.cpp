// End to end under a window manager: the real executable on an Xvfb server of
// the test's own with openbox, which frames the window. The whole frame, title
// bar included, stands on the screen at every presenter scale, set with
// --scale at start or with the keys, on a projector's and a desktop's screen;
// at 100 % the frame has the layout's outer size; and Ctrl+=, Ctrl+0 give back
// the window as it started, its size and every pixel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/test_arguments.h"
#include "tests/xcb_props.h"
#include "tests/xvfb_server.h"

const char* const kTestUsage = "PROGRAM";

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& args, const std::string& display) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

std::optional<int> WaitExit(pid_t pid, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return std::nullopt;
}

void Stop(pid_t pid) {
    if (pid > 0 && !WaitExit(pid, std::chrono::seconds(0)).has_value()) {
        kill(pid, SIGTERM);
        if (!WaitExit(pid, std::chrono::seconds(10)).has_value()) {
            kill(pid, SIGKILL);
            WaitExit(pid, std::chrono::seconds(5));
        }
    }
}

// Polls `done` until it holds or `seconds` pass; whether it held.
bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool Inside(const Rect& o) const {
        return x >= o.x && y >= o.y && x + width <= o.x + o.width && y + height <= o.y + o.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

// An X screen of the test's own with openbox managing it, and the program on it.
class Desktop {
  public:
    Desktop(int width, int height)
        : screen_{0, 0, width, height},
          server_(std::to_string(width) + "x" + std::to_string(height) + "x24") {
        if (server_.Display().empty()) {
            return;
        }
        c_ = xcb_connect(server_.Display().c_str(), nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        wm_ = Spawn({"openbox", "--sm-disable"}, server_.Display());
        managed_ = WaitFor(
            [this] { return !Property(c_, root_, Atom(c_, "_NET_SUPPORTING_WM_CHECK")).empty(); });
    }
    ~Desktop() {
        Stop(app_);
        Stop(wm_);
        if (c_ != nullptr) {
            xcb_disconnect(c_);
        }
    }

    bool Managed() const { return managed_; }
    const Rect& Screen() const { return screen_; }

    // Starts the program and waits for its window; whether it came.
    bool Start(const std::vector<std::string>& options) {
        std::vector<std::string> args{TestArguments()[0]};
        args.insert(args.end(), options.begin(), options.end());
        app_ = Spawn(args, server_.Display());
        return WaitFor([this] {
            window_ = 0;
            const std::string list = Property(c_, root_, Atom(c_, "_NET_CLIENT_LIST"));
            for (size_t i = 0; i + 4 <= list.size(); i += 4) {
                xcb_window_t w;
                std::memcpy(&w, list.data() + i, 4);
                // "Form1", or "Form1 — ..." where the title names a scale or arrangement.
                if (TitleStartsWith(c_, w, "Form1")) {
                    window_ = w;
                }
            }
            return window_ != 0 && Frame().size() == 4;
        });
    }

    // The window's frame on the screen: left, right, top, bottom.
    std::vector<int> Frame() const {
        const std::string extents = Property(c_, window_, Atom(c_, "_NET_FRAME_EXTENTS"));
        std::vector<int> frame;
        for (size_t i = 0; i + 4 <= extents.size() && i < 16; i += 4) {
            uint32_t v;
            std::memcpy(&v, extents.data() + i, 4);
            frame.push_back(static_cast<int>(v));
        }
        return frame;
    }

    // The window itself, on the screen.
    Rect Client() const { return Geometry(window_); }
    std::string Title() const { return Property(c_, window_, Atom(c_, "_NET_WM_NAME")); }

    // A window without its frame, on the screen.
    Rect Geometry(xcb_window_t window) const {
        Rect r;
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
        xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr);
        if (g != nullptr && t != nullptr) {
            r = {t->dst_x, t->dst_y, g->width, g->height};
        }
        free(g);
        free(t);
        return r;
    }

    // The window with its frame.
    Rect Outer() const {
        const std::vector<int> f = Frame();
        const Rect c = Client();
        if (f.size() != 4) {
            return c;
        }
        return {c.x - f[0], c.y - f[2], c.width + f[0] + f[1], c.height + f[2] + f[3]};
    }

    std::string Pixels() const {
        const Rect c = Client();
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0, c.width, c.height, ~0u),
            nullptr);
        std::string bytes;
        if (image != nullptr) {
            bytes.assign(reinterpret_cast<const char*>(xcb_get_image_data(image)),
                         xcb_get_image_data_length(image));
            free(image);
        }
        return bytes;
    }

    xcb_window_t Window() const { return window_; }

    // The managed windows, from the bottom of the stack to its top.
    std::vector<xcb_window_t> Stacking() const {
        const std::string list = Property(c_, root_, Atom(c_, "_NET_CLIENT_LIST_STACKING"));
        std::vector<xcb_window_t> windows;
        for (size_t i = 0; i + 4 <= list.size(); i += 4) {
            xcb_window_t w;
            std::memcpy(&w, list.data() + i, 4);
            windows.push_back(w);
        }
        return windows;
    }

    // The managed window titled `title`, or 0.
    xcb_window_t Find(const std::string& title) const {
        for (xcb_window_t w : Stacking()) {
            if (HasTitle(c_, w, title)) {
                return w;
            }
        }
        return 0;
    }

    // Runs xdotool with `args`; whether it did its part.
    bool Xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        return WaitExit(Spawn(args, server_.Display()), std::chrono::seconds(20)) == 0;
    }

    // Presses `keys` (xdotool's names) in the program's window, made active first.
    bool Press(const std::string& keys) const {
        return Xdotool({"windowactivate", "--sync", std::to_string(window_)}) &&
               Xdotool({"key", "--clearmodifiers", keys});
    }

  private:
    Rect screen_;
    XvfbServer server_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
    pid_t wm_ = -1;
    pid_t app_ = -1;
    bool managed_ = false;
};

// With the help open beside the window, every box of a run stands over the
// window that runs, and that window over the help, even when the help has come
// to the front between two boxes (as when a box is closed with the mouse).
TEST(WindowManager, RunBoxesBringTheirWindowOverTheHelp) {
    Desktop desktop(1920, 1080);
    ASSERT_TRUE(desktop.Managed()) << "openbox did not start";
    ASSERT_TRUE(desktop.Start({}));
    const xcb_window_t main = desktop.Window();
    ASSERT_TRUE(desktop.Press("F1"));
    xcb_window_t help = 0;
    ASSERT_TRUE(WaitFor([&] { return (help = desktop.Find("Справка")) != 0; }));
    // ПУСК with the mouse: the button's middle, in the window as built.
    ASSERT_TRUE(desktop.Xdotool(
        {"mousemove", "--window", std::to_string(main), "140", "448", "click", "1"}));
    for (int box = 1; box <= 2; ++box) {
        SCOPED_TRACE(box);
        xcb_window_t shown = 0;
        const bool ordered = WaitFor([&] {
            const std::vector<xcb_window_t> stack = desktop.Stacking();
            if (stack.empty() || stack.back() == main || stack.back() == help) {
                return false;
            }
            shown = stack.back();
            const auto at = [&stack](xcb_window_t w) {
                return std::find(stack.begin(), stack.end(), w) - stack.begin();
            };
            return at(main) > at(help);
        });
        EXPECT_TRUE(ordered) << "the box's window is not over the help";
        ASSERT_NE(shown, 0u);
        // The help to the front, then the box's OK (centred at its foot) clicked.
        ASSERT_TRUE(desktop.Xdotool({"windowactivate", "--sync", std::to_string(help)}));
        const Rect boxAt = desktop.Geometry(shown);
        ASSERT_TRUE(desktop.Xdotool({"mousemove", "--window", std::to_string(shown),
                                     std::to_string(boxAt.width / 2),
                                     std::to_string(boxAt.height - 22), "click", "1"}));
        ASSERT_TRUE(WaitFor([&] {
            const std::vector<xcb_window_t> stack = desktop.Stacking();
            return std::find(stack.begin(), stack.end(), shown) == stack.end();
        }));
    }
}

// With --scale at start, on either screen, the frame stands whole on it.
TEST(WindowManager, ScaleAtStartKeepsTheWholeFrameOnTheScreen) {
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        for (const char* percent : {"125", "150", "200", "300"}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " --scale " << percent);
            Desktop desktop(width, height);
            ASSERT_TRUE(desktop.Managed()) << "openbox did not start";
            ASSERT_TRUE(desktop.Start({"--scale", percent}));
            // Scaled up past 100 %, and framed whole on the screen.
            EXPECT_TRUE(WaitFor([&] {
                return desktop.Client().width > 898 && desktop.Outer().Inside(desktop.Screen());
            })) << desktop.Outer();
        }
    }
}

// Step by step with the keys on a desktop's screen, the frame stands whole on
// it. Each step shows more: the window grows, or, once it fills the screen and
// the controls are arranged to fit, its title names the new step.
TEST(WindowManager, KeysKeepTheWholeFrameOnTheScreen) {
    Desktop desktop(1920, 1080);
    ASSERT_TRUE(desktop.Managed()) << "openbox did not start";
    ASSERT_TRUE(desktop.Start({}));
    for (int step = 125; step <= 200; step += 25) {
        SCOPED_TRACE(step);
        const int before = desktop.Client().width;
        const std::string titleBefore = desktop.Title();
        ASSERT_TRUE(desktop.Press("ctrl+equal"));
        EXPECT_TRUE(WaitFor([&] {
            const bool shown =
                desktop.Client().width > before ||
                (desktop.Title() != titleBefore &&
                 desktop.Title().find(std::to_string(step) + " %") != std::string::npos);
            return shown && desktop.Outer().Inside(desktop.Screen());
        })) << desktop.Outer()
            << " " << desktop.Title();
    }
}

// At 100 % the frame has the layout's outer size at its place; Ctrl+= and
// Ctrl+0 give back that window, the same size and the same pixels.
TEST(WindowManager, CtrlZeroGivesBackTheWindowAsItStarted) {
    Desktop desktop(2400, 2000);
    ASSERT_TRUE(desktop.Managed()) << "openbox did not start";
    ASSERT_TRUE(desktop.Start({}));
    const Rect layout{63, 56, 898, 780};
    EXPECT_TRUE(WaitFor([&] { return desktop.Outer() == layout; })) << desktop.Outer();
    const Rect start = desktop.Client();
    // Painted: two grabs in a row alike, and not one colour.
    std::string before;
    ASSERT_TRUE(WaitFor([&] {
        const std::string now = desktop.Pixels();
        const bool settled =
            !now.empty() && now == before && now.find_first_not_of(now[0]) != std::string::npos;
        before = now;
        return settled;
    }));

    ASSERT_TRUE(desktop.Press("ctrl+equal"));
    EXPECT_TRUE(WaitFor([&] { return desktop.Client().width > start.width; }));
    ASSERT_TRUE(desktop.Press("ctrl+0"));
    EXPECT_TRUE(WaitFor([&] { return desktop.Client() == start; })) << desktop.Client();
    EXPECT_EQ(desktop.Outer(), layout);
    EXPECT_TRUE(WaitFor([&] { return desktop.Pixels() == before; }));
}

}  // namespace
