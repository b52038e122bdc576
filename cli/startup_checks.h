// Checks made at the very start of main(), before the application object
// exists: the standard streams, and whether there is a display to show the
// window on.
#pragma once

#include <string>

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. A
// program started with stderr closed would otherwise hand descriptor 2 to the
// first file it opens (the X connection, say) and write its warnings into it.
void OpenClosedStandardStreams();

// Why the Qt platform that QGuiApplication would choose for these arguments
// and this environment cannot start; empty when it can. The choice follows
// Qt's: `-platform NAME` over QT_QPA_PLATFORM over the session (DISPLAY,
// WAYLAND_DISPLAY, XDG_SESSION_TYPE), a list "a;b" meaning the first that
// starts. xcb needs an X server that accepts a connection, wayland a compositor
// listening on its socket; every platform needs its plugin.
//   no DISPLAY, no WAYLAND_DISPLAY, no -platform -> "DISPLAY is not set"
//   QT_QPA_PLATFORM=offscreen                    -> ""
std::string DisplayProblem(int argc, char** argv);

// Writes one line to stderr when DisplayProblem() finds one: what is missing,
// and how to run without a screen. Returns whether it did.
bool ReportMissingDisplay(int argc, char** argv);
