// Whether there is a display to show the window on, checked before the
// application object exists: without one QGuiApplication would abort with a
// message about plugins, where the program says in one line what is missing.
#pragma once

#include <string>

#include "core/settings.h"

// Why the Qt platform that QGuiApplication would choose for these arguments
// and this environment cannot start; empty when it can. The choice follows
// Qt's: `-platform NAME` over QT_QPA_PLATFORM over the session (DISPLAY,
// WAYLAND_DISPLAY, XDG_SESSION_TYPE), a list "a;b" meaning the first that
// starts. xcb needs an X server that accepts a connection, wayland a compositor
// listening on its socket; every platform needs its plugin.
//   no DISPLAY, no WAYLAND_DISPLAY, no -platform -> "DISPLAY is not set"
//   QT_QPA_PLATFORM=offscreen                    -> ""
std::string DisplayProblem(int argc, char** argv);

// Writes one line to stderr when DisplayProblem() finds one, in `language`:
// what is missing, and how to run without a screen. Returns whether it did.
bool ReportMissingDisplay(int argc, char** argv, Language language);
