/*
 * Foretells whether Qt could start a platform by going through its choice step by step.
 * DisplayProblem gathers the request from session, environment and arguments, lists the plugin
 * folders, then tries the named platforms in order until one raises no objection. A problem
 * travels as a string throughout, empty meaning that the platform can start. ReportMissingDisplay
 * turns a non-empty answer into one translated line on stderr. The only state kept between calls
 * is the X connection held by XProblem.
 */
#include "window/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/shown_text.h"
#include "core/translations.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both come back as "", since a std::string must not be built
// from a null pointer. Where being set matters by itself, ReadRequest calls getenv directly.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The lambda takes an unsigned char because tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Empty parts are dropped, so "a;;b" gives a and b, and "" gives nothing. A failed find is clamped
// to the size: in "wayland;xcb" the parts end at 7 and 11, then start becomes 12, past the size of
// 11, and the loop stops.
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t end = std::min(s.find(by, start), s.size());
        if (end > start) {
            parts.push_back(s.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// What QGuiApplication reads: the platform list, the plugin folder given with
// it and the X display named on the command line.
struct PlatformRequest {
    std::string platforms;
    std::string pluginPath;
    std::string xDisplay;
};

// Sources are read from weakest to strongest, each overwriting the one before: session,
// environment, command line. Keep that order, as it is what gives the arguments precedence.
PlatformRequest ReadRequest(int argc, char** argv) {
    PlatformRequest r;
    // Qt's default here is xcb; a Wayland session puts wayland before it.
    r.platforms = "xcb";
    if (std::getenv("WAYLAND_DISPLAY") != nullptr || Env("XDG_SESSION_TYPE") == "wayland") {
        r.platforms = "wayland;xcb";
    }
    if (!Env("QT_QPA_PLATFORM").empty()) {
        r.platforms = Env("QT_QPA_PLATFORM");
    }
    r.pluginPath = Env("QT_QPA_PLATFORM_PLUGIN_PATH");
    r.xDisplay = Env("DISPLAY");
    // An option needs a value after it, so one standing last is ignored. Taking the value advances
    // i, which keeps the value from being read as an option itself; of a repeated option the last
    // one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string arg = argv[i];
        // Both spellings are accepted: "--platform" loses one dash and is compared as "-platform".
        if (arg.rfind("--", 0) == 0) {
            arg.erase(0, 1);
        }
        if (arg == "-platform") {
            r.platforms = argv[++i];
        } else if (arg == "-platformpluginpath") {
            r.pluginPath = argv[++i];
        } else if (arg == "-display") {
            r.xDisplay = argv[++i];
        }
    }
    return r;
}

// The folders where Qt looks for platform plugins.
std::vector<fs::path> PluginFolders(const PlatformRequest& r) {
    std::vector<fs::path> folders;
    // This path is used as given, as it names the folder of the platform plugins itself; the other
    // entries are general plugin roots or the program's folder and get "platforms" appended.
    if (!r.pluginPath.empty()) {
        folders.emplace_back(r.pluginPath);
    }
    for (const std::string& dir : Split(Env("QT_PLUGIN_PATH"), ':')) {
        folders.push_back(fs::path(dir) / "platforms");
    }
    folders.push_back(fs::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) /
                      "platforms");
    // The program's folder comes from /proc because no application object exists yet to ask for
    // it. If the link cannot be read, the folder is just left out.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        folders.push_back(self.parent_path() / "platforms");
    }
    return folders;
}

// The platform names that the plugins in `folders` declare, in lower case.
std::vector<std::string> PluginKeys(const std::vector<fs::path>& folders) {
    std::vector<std::string> keys;
    for (const fs::path& folder : folders) {
        // With the error code, a folder that is missing or cannot be opened gives an empty
        // iteration instead of an exception.
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            if (e.path().extension() != ".so") {
                continue;
            }
            // The metadata is read from the file without loading the plugin, so none of its code
            // runs here.
            QPluginLoader loader(QString::fromStdString(e.path().string()));
            const QJsonArray names = loader.metaData()
                                         .value(QLatin1String("MetaData"))
                                         .toObject()
                                         .value(QLatin1String("Keys"))
                                         .toArray();
            for (const auto& name : names) {
                const std::string key = Lower(name.toString().toStdString());
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                    keys.push_back(key);
                }
            }
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Qt's own plugins are named after their platform, so a look at the file
// name usually settles it without reading any plugin.
bool HasPlugin(const std::string& name, const std::vector<fs::path>& folders) {
    // For example, "xcb" looks for libqxcb.so and "wayland" for libqwayland-generic.so. The name
    // must already be in lower case, as the keys compared below are.
    const std::string file = "libq" + (name == "wayland" ? "wayland-generic" : name) + ".so";
    std::error_code ec;
    for (const fs::path& folder : folders) {
        if (fs::exists(folder / file, ec)) {
            return true;
        }
    }
    const std::vector<std::string> keys = PluginKeys(folders);
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

std::string XProblem(const std::string& display) {
    if (display.empty()) {
        return "DISPLAY is not set";
    }
    // The connection that answered stays open until the program ends: an X
    // server that resets when its last client leaves (Xvfb, a bare X server)
    // would otherwise reset between this check and Qt's own connection, and
    // refuse that one.
    static xcb_connection_t* held = nullptr;
    // xcb_connect returns an object even on failure, so the error is asked for separately and the
    // failed connection still has to be disconnected.
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return "no X server accepts a connection on display " + display;
    }
    // The earlier connection is dropped only once the new one is accepted, so the server is not
    // left without a client in between.
    if (held != nullptr) {
        xcb_disconnect(held);
    }
    held = c;
    return "";
}

std::string WaylandProblem() {
    // WAYLAND_SOCKET carries the descriptor of an already open connection, so there is no socket
    // path to try.
    if (!Env("WAYLAND_SOCKET").empty()) {
        return "";
    }
    std::string socketPath = Env("WAYLAND_DISPLAY");
    if (socketPath.empty()) {
        socketPath = "wayland-0";
    }
    // An absolute path stands as it is; a plain name such as wayland-0 is looked up in the runtime
    // folder.
    if (socketPath.front() != '/') {
        const std::string runtime = Env("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return "XDG_RUNTIME_DIR is not set, so there is no Wayland socket to connect to";
        }
        socketPath = runtime + "/" + socketPath;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating zero, which the copy below includes: with
    // Linux's 108 bytes, 107 characters are the most that fit.
    if (socketPath.size() >= sizeof address.sun_path) {
        return "the Wayland socket path " + socketPath + " is too long";
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        s >= 0 && connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (s >= 0) {
        close(s);
    }
    return connected ? "" : "no Wayland compositor listens on " + socketPath;
}

}  // namespace

std::string DisplayProblem(int argc, char** argv) {
    const PlatformRequest request = ReadRequest(argc, argv);
    const std::vector<fs::path> folders = PluginFolders(request);
    std::vector<std::string> problems;
    bool unknown = false;
    // The first platform without a problem ends the search, and earlier failures are forgotten.
    // Platforms other than xcb and wayland need only their plugin.
    for (const std::string& item : Split(request.platforms, ';')) {
        // "name:arguments"
        const std::string name = Lower(item.substr(0, item.find(':')));
        if (name.empty()) {
            continue;
        }
        std::string problem;
        if (!HasPlugin(name, folders)) {
            problem = "Qt has no platform plugin \"" + name + "\"";
            unknown = true;
        } else if (name == "xcb") {
            problem = XProblem(request.xDisplay);
        } else if (name.rfind("wayland", 0) == 0) {
            problem = WaylandProblem();
        }
        if (problem.empty()) {
            return "";
        }
        problems.push_back(problem);
    }
    if (problems.empty()) {
        return "no Qt platform is named";
    }
    std::string text;
    for (const std::string& p : problems) {
        text += (text.empty() ? "" : "; ") + p;
    }
    // The available names are listed only when a plugin was not found, as this reads the metadata
    // of every plugin in the folders.
    if (unknown) {
        std::string keys;
        for (const std::string& key : PluginKeys(folders)) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
        text += " (it has: " + (keys.empty() ? std::string("none") : keys) + ")";
    }
    return text;
}

bool ReportMissingDisplay(int argc, char** argv, Language language) {
    const std::string problem = DisplayProblem(argc, argv);
    if (problem.empty()) {
        return false;
    }
    const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "extremum";
    // The catalogues are installed on an application object; Qt Core's needs no display.
    int args = argc > 0 ? 1 : 0;
    // QCoreApplication keeps a reference to args, so args is declared first and outlives it. An
    // application object that already exists is used instead of making a second one.
    std::optional<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        app.emplace(args, argv);
    }
    InstallTranslations(language);
    const QString line =
        QCoreApplication::translate("DisplayCheck",
                                    "%1: no display to show the window on: %2. To run without a "
                                    "screen, start it with -platform offscreen.")
            .arg(ShownText(ArgumentText(program)), QString::fromLocal8Bit(problem));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return true;
}
