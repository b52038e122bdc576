// The run without a window: performs the run of the command line and writes
// its report to standard output.
#pragma once

#include "cli/command_line.h"
#include "cli/standard_output.h"

// Writes the report to `out` as the run goes; returns the program's exit
// status for the run (the caller finishes `out`, and a failure to write wins).
int RunWithoutWindow(const CommandLine& commandLine, StandardOutput& out);
