// Where the program finds files of its own (the window module, the
// translations): beside the executable, as in the build tree; in the
// installation, relative to the executable's folder; and in the build tree it
// was built in, for programs that run from elsewhere (the tests).
//   ProgramFileCandidates("translations", "share/extremum")
//     -> {"/usr/bin/translations", "/usr/bin/../share/extremum/translations",
//         "<build>/translations"}
#pragma once

#include <QString>
#include <QStringList>

// The paths `name` may have, in the order they are to be tried; `installed`
// is its folder in the installation, relative to the prefix.
QStringList ProgramFileCandidates(const QString& name, const QString& installed);
