// The teacher's key without a window (--key LIST): the run of the command
// line's settings for each variant, written in the format asked for. The PDF
// is laid out by the window module on Qt's offscreen platform.
#pragma once

#include <QByteArrayView>
#include <functional>

#include "cli/command_line.h"

// Makes the key and hands it to `write`; false after one line on stderr when
// the PDF cannot be made. `useTranslations` and `releaseApplication` as for
// a series of runs (cli/sweep_without_window.h).
bool KeyWithoutWindow(const CommandLine& commandLine, const std::function<void()>& useTranslations,
                      const std::function<void()>& releaseApplication,
                      const std::function<bool(QByteArrayView)>& write);
