#include "core/program_files.h"

#include <QFileInfo>

bool RunsFromBuildTree(const QString& executable) {
    // Compared as text: an installed program touches nothing under the build tree.
    return executable.startsWith(QStringLiteral(EXTREMUM_BUILD_DIR "/"));
}

QStringList ProgramFileCandidates(const QString& name, const QString& installed) {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString dir = QFileInfo(exe).absolutePath();
    QStringList candidates = {
        dir + u'/' + name,
        dir + QStringLiteral("/../") + installed + u'/' + name,
    };
    if (RunsFromBuildTree(exe)) {
        candidates << QStringLiteral(EXTREMUM_BUILD_DIR "/") + name;
    }
    return candidates;
}
