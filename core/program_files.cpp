#include "core/program_files.h"

#include <QFileInfo>

QStringList ProgramFileCandidates(const QString& name, const QString& installed) {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString dir = QFileInfo(exe).absolutePath();
    return {
        dir + u'/' + name,
        dir + QStringLiteral("/../") + installed + u'/' + name,
        QStringLiteral(EXTREMUM_BUILD_DIR "/") + name,
    };
}
