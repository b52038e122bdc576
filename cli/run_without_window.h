// The run without a window: performs the run of the command line and writes
// its report to standard output.
#pragma once

#include "cli/command_line.h"

// Returns the program's exit status for the run.
int RunWithoutWindow(const CommandLine& commandLine);
