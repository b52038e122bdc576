// End to end: the real executable on an Xvfb server that the test starts
// itself. The window appears with the title "Form1" at its place, and closing
// it the way a window manager does ends the process with exit code 0; with
// --compare the comparison's window appears instead, and closes alike.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "tests/xcb_props.h"
#include "tests/xvfb_server.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "tests/test_arguments.h"

const char* const kTestUsage = "PROGRAM";

namespace {

using Clock = std::chrono::steady_clock;

const std::string& Program() {
    return TestArguments()[0];
}

// Starts a program with extra environment; `quiet` sends its output to /dev/null.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            bool quiet = false) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) {
            putenv(strdup(e.c_str()));
        }
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

std::optional<int> WaitExit(pid_t pid, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// A mapped top-level window whose title is `title`, or 0.
xcb_window_t FindWindow(xcb_connection_t* c, xcb_window_t root, const std::string& title) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    xcb_window_t found = 0;
    if (tree != nullptr) {
        xcb_window_t* kids = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && found == 0; ++i) {
            xcb_get_window_attributes_reply_t* attr =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
            const bool viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attr);
            if (viewable && HasTitle(c, kids[i], title)) {
                found = kids[i];
            }
        }
        free(tree);
    }
    return found;
}

// The top-level window of the program `app` titled `title`, once it is
// mapped; 0 when none appears within 30 s or the program ends first.
xcb_window_t WaitForWindow(xcb_connection_t* c, pid_t app, const std::string& title) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_window_t window = 0;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (window == 0 && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = FindWindow(c, root, title);
        if (WaitExit(app, std::chrono::seconds(0)).has_value()) {
            break;
        }
    }
    return window;
}

// Closes `window` as a window manager would (WM_DELETE_WINDOW) and returns
// the exit status of `app`; none, after killing it, when it does not end.
std::optional<int> CloseAndWait(xcb_connection_t* c, xcb_window_t window, pid_t app) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = Atom(c, "WM_PROTOCOLS");
    ev.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    xcb_flush(c);

    const std::optional<int> rc = WaitExit(app, std::chrono::seconds(20));
    if (!rc.has_value()) {
        kill(app, SIGKILL);
        WaitExit(app, std::chrono::seconds(5));
    }
    return rc;
}

TEST(EndToEnd, WindowAppearsAndClosesWithExitCodeZero) {
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    const pid_t app = Spawn({Program()}, {"DISPLAY=" + server.Display(), "QT_QPA_PLATFORM=xcb"});
    ASSERT_GT(app, 0);

    xcb_connection_t* c = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    const xcb_window_t window = WaitForWindow(c, app, "Form1");
    ASSERT_NE(window, 0u) << "no window titled Form1 appeared";

    // Without a window manager there is no frame: the window itself is 898 x 780 at
    // (63, 56), once the program has placed it after showing it.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Geometry&) const = default;
    };
    const Geometry expected{63, 56, 898, 780};
    Geometry seen;
    const auto placed = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < placed) {
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        ASSERT_NE(g, nullptr);
        seen = {g->x, g->y, g->width, g->height};
        free(g);
        if (seen == expected) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(seen.x, expected.x);
    EXPECT_EQ(seen.y, expected.y);
    EXPECT_EQ(seen.width, expected.width);
    EXPECT_EQ(seen.height, expected.height);

    const std::optional<int> rc = CloseAndWait(c, window, app);
    ASSERT_TRUE(rc.has_value()) << "the program did not end after its window was closed";
    EXPECT_EQ(*rc, 0);
    xcb_disconnect(c);
}

// `extremum --compare` without --run: the comparison's window alone, no main
// window, with settings given after it taken; closing it ends the program.
TEST(EndToEnd, CompareOpensTheComparisonWindow) {
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    const pid_t app = Spawn({Program(), "--compare", "--noise", "0.1"},
                            {"DISPLAY=" + server.Display(), "QT_QPA_PLATFORM=xcb"});
    ASSERT_GT(app, 0);

    xcb_connection_t* c = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    const xcb_window_t window = WaitForWindow(c, app, "Сравнение методов");
    ASSERT_NE(window, 0u) << "no comparison window appeared";
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    EXPECT_EQ(FindWindow(c, root, "Form1"), 0u);

    const std::optional<int> rc = CloseAndWait(c, window, app);
    ASSERT_TRUE(rc.has_value()) << "the program did not end after its window was closed";
    EXPECT_EQ(*rc, 0);
    xcb_disconnect(c);
}

}  // namespace
