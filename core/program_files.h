// Where the program finds files of its own (the window module, the
// translations): beside the executable, as in the build tree; in the
// installation, relative to the executable's folder; and, for a program that
// is itself part of the build tree (the tests in its subfolders), at the top
// of the build tree. An installed or copied program never looks there.
//   ProgramFileCandidates("translations", "share/extremum")
//     -> {"/usr/bin/translations", "/usr/bin/../share/extremum/translations"}
//   the same from <build>/tests/window_test
//     -> {..., "<build>/translations"}
#pragma once

#include <QString>
#include <QStringList>

// The paths `name` may have, in the order they are to be tried; `installed`
// is its folder in the installation, relative to the prefix.
QStringList ProgramFileCandidates(const QString& name, const QString& installed);

// The first of ProgramFileCandidates(name, installed) that holds the file
// `marker`, as a canonical path; empty when none does.
QString ProgramFolder(const QString& name, const QString& installed, const QString& marker);
