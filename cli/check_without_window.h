// The check of a protocol without a window (--check FILE): the file read, at
// most kMaxSettingsFileMiB of it, its settings run again, and one line: the
// protocol confirmed, on standard output; the first value that differs, on
// standard output; or why the file is no protocol to check, on standard error.
#pragma once

#include <functional>

#include "cli/command_line.h"
#include "cli/standard_output.h"

// Returns kExitOk for a confirmed protocol, kExitFailure for one whose value
// differs, kExitUsage for a file that cannot be read or is no protocol.
// `useTranslations` installs the command line's language before a line is made.
int CheckWithoutWindow(const CommandLine& commandLine, StandardOutput& out,
                       const std::function<void()>& useTranslations);
