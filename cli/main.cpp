// Extremum search by least-squares quadratic fitting: the program entry.
//
// The executable itself links Qt Core only: `extremum --run` computes and
// prints a run without loading Qt's GUI libraries, nor X's, at all. For the
// window it loads the window module, which checks for a display, holds the
// widgets, and hands over to it.
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "cli/command_line.h"
#include "cli/run_without_window.h"
#include "cli/standard_output.h"
#include "cli/startup_checks.h"
#include "cli/window_module.h"
#include "core/shown_text.h"
#include "window/window_entry.h"

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << ArgumentText(argv[i]);
    }
    return arguments;
}

// Finishes standard output: `status`, or kExitFailure with one line on stderr
// when some of `what` could not be written.
int Finish(StandardOutput& out, const CommandLine& commandLine, const char* what, int status) {
    const int error = out.Finish();
    if (error == 0) {
        return status;
    }
    std::fprintf(stderr, "%s: cannot write the %s: %s\n",
                 commandLine.program.toLocal8Bit().constData(), what, std::strerror(error));
    return kExitFailure;
}

// The module's own exit status without a display is the program's.
static_assert(kWindowExitNoDisplay == kExitFailure);

}  // namespace

int main(int argc, char** argv) {
    const int closed = OpenClosedStandardStreams();
    const CommandLine commandLine = ParseCommandLine(Arguments(argc, argv));
    const bool stdoutOpen = (closed & (1 << 1)) == 0;
    switch (commandLine.action) {
        case CommandLine::Action::Help:
        case CommandLine::Action::Version: {
            StandardOutput out(stdoutOpen);
            out.Write(commandLine.text.toLocal8Bit());
            return Finish(out, commandLine,
                          commandLine.action == CommandLine::Action::Help ? "help" : "version",
                          kExitOk);
        }
        case CommandLine::Action::Error:
            std::fprintf(stderr, "%s\n", commandLine.text.toLocal8Bit().constData());
            return kExitUsage;
        case CommandLine::Action::Run: {
            StandardOutput out(stdoutOpen);
            const int status = RunWithoutWindow(commandLine, out);
            return Finish(out, commandLine, "report", status);
        }
        case CommandLine::Action::Window:
            break;
    }
    const auto window = reinterpret_cast<WindowEntry>(WindowModuleEntry(kWindowEntryName));
    if (window == nullptr) {
        return kExitFailure;
    }
    return window(argc, argv, &commandLine.settings);
}
