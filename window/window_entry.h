// The entry of the window module, which the program loads to show its window.
#pragma once

struct RunSettings;
enum class Language;

// Checks that there is a display, then builds the application object, installs
// the translations of `language` (core/translations.h) and builds the window
// with these settings, runs the event loop and returns the program's exit
// status: kWindowExitNoDisplay, after one line on stderr that says what is
// missing, when there is no display to show the window on. No other
// application object may exist when it is called.
// `scalePercent` is the presenter scale the window starts at.
using WindowEntry = int (*)(int argc, char** argv, const RunSettings* settings, Language language,
                            int scalePercent);
inline constexpr const char* kWindowEntryName = "ExtremumWindowMain";
// The same for the comparison's window alone (`extremum --compare`), on these settings.
inline constexpr const char* kComparisonEntryName = "ExtremumComparisonMain";
inline constexpr int kWindowExitNoDisplay = 1;
