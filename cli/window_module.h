// The window module, extremum_window.so, which holds everything of the program
// that needs Qt's GUI libraries: loaded only when the window or a printed
// report is wanted, so that `extremum --run` with text, CSV or JSON starts
// without them.
#pragma once

#include <functional>

// The address of the module's entry `name` (see window/window_entry.h and
// window/report_entry.h), or nullptr after one line on stderr that says why;
// `beforeComplaint` comes before that line (it installs the translations).
void* WindowModuleEntry(const char* name, const std::function<void()>& beforeComplaint = {});
