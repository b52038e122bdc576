// The check of protocols without a window (--check FILE...): each file read,
// at most kMaxProtocolMiB of it (never a folder, a device or a FIFO), its
// settings run again. One file: one line, the protocol confirmed or the first
// value that differs on standard output, or why the file is no protocol to
// check on standard error. Several files, a --roster or a --format: the class
// sheet (report/class_sheet.h), one line per file and the summary, as text,
// CSV, HTML or PDF.
#pragma once

#include <functional>

#include "cli/command_line.h"
#include "cli/standard_output.h"

// Returns kExitOk when every protocol is confirmed (and the roster marks
// nothing), kExitFailure when one differs, is refused among several, or the
// roster marks one; kExitUsage for one file that cannot be read or is no
// protocol, or a roster that is no class list. `useTranslations` installs the
// command line's language before a line is made; `releaseApplication` drops
// the application object before the window module draws a PDF.
int CheckWithoutWindow(const CommandLine& commandLine, StandardOutput& out,
                       const std::function<void()>& useTranslations,
                       const std::function<void()>& releaseApplication = {});
