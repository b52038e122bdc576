// A series of runs without a window (--sweep): the runs made in parallel, then
// their rows written in the format asked for. The printed report (html, pdf) is
// made by the window module, with the plot of the chosen figure.
#pragma once

#include <QByteArrayView>
#include <functional>

#include "cli/command_line.h"
#include "cli/run_without_window.h"

// Makes the command line's series and hands its report to `write`; false after
// one line on stderr when the printed report cannot be made.
bool SweepWithoutWindow(const CommandLine& commandLine, const RunHooks& hooks,
                        const std::function<bool(QByteArrayView)>& write);
