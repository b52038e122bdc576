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

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The paths `name` may have, in the order they are to be tried; `installed`
// is its folder in the installation, relative to the prefix.
QStringList ProgramFileCandidates(const QString& name, const QString& installed);

// The first of ProgramFileCandidates(name, installed) that holds the file
// `marker`, as a canonical path; empty when none does.
QString ProgramFolder(const QString& name, const QString& installed, const QString& marker);

// The files a request needs to run are built into the program as Qt
// resources (help/CMakeLists.txt), as the catalogues are, so that a copy of
// the program with its window module runs every request wherever it is,
// without the help's folder beside it:
//   the comparison's own settings, help/comparison/compare.json, which
//   --compare and the comparison's window start from.
inline constexpr char kComparisonPresetFile[] = ":/comparison/compare.json";

// The bytes of the file `resource` built into the program; none when the
// program was built without it.
std::optional<QByteArray> BuiltInFile(const QString& resource);
