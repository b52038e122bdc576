// The run without a window: performs the run of the command line and writes
// its report to standard output, or with --output to that file, written whole
// or not at all. The printed report (html, pdf) is made by the window module on
// Qt's offscreen platform, with the charts the window would show.
#pragma once

#include <functional>

#include "cli/command_line.h"
#include "cli/standard_output.h"

// What the run asks of the program around it; either may be empty.
struct RunHooks {
    // Installs the translations of the run's language, before a line on stderr.
    std::function<void()> useTranslations;
    // Ends the program's own application object: the window module makes its
    // own for the printed report.
    std::function<void()> releaseApplication;
};

// Writes the report to `out` (or the --output file) as the run goes; returns
// the program's exit status for the run (the caller finishes `out`, and a
// failure to write wins). A report that cannot be made or written is one line
// on stderr and kExitFailure.
//
// SIGINT (Ctrl+C) during the run stops it there, as the window's stop keys
// do: the report of the run so far is written, ending "Прогон остановлен."
// (JSON: "stopped": true), and the caller then calls EndIfInterrupted(). A
// SIGINT after the run, or one that the program was started ignoring, is
// left to its default action (the --output file's temporary file removed).
int RunWithoutWindow(const CommandLine& commandLine, StandardOutput& out,
                     const RunHooks& hooks = {});

// Ends the program by SIGINT, as Ctrl+C ends any other, when SIGINT stopped
// the run; returns otherwise.
void EndIfInterrupted();
