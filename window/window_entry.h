// The entry of the window module, which the program loads to show its window.
#pragma once

struct RunSettings;

// Builds the application object and the window with these settings, runs the
// event loop and returns the program's exit status.
using WindowEntry = int (*)(int argc, char** argv, const RunSettings* settings);
inline constexpr const char* kWindowEntryName = "ExtremumWindowMain";
