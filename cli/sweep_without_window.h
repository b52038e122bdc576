// A series of runs without a window (--sweep): the runs made in parallel, then
// their rows written in the format asked for. The printed report (html, pdf) is
// made by the window module, with the plot of the chosen figure.
#pragma once

#include <QByteArrayView>
#include <functional>

#include "cli/command_line.h"

// Makes the command line's series and hands its report to `write`; false after
// one line on stderr when the printed report cannot be made. As for a single
// run, `useTranslations` installs the run's language before a line on stderr
// and `releaseApplication` ends the program's application object before the
// window module makes its own; either may be empty.
bool SweepWithoutWindow(const CommandLine& commandLine,
                        const std::function<void()>& useTranslations,
                        const std::function<void()>& releaseApplication,
                        const std::function<bool(QByteArrayView)>& write);
