#include "core/program_files.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Whether the executable at `executable` (its canonical path) is one of the
// build tree's own. Compared as text: an installed program touches nothing
// under the build tree.
bool RunsFromBuildTree(const QString& executable) {
    return executable.startsWith(QStringLiteral(EXTREMUM_BUILD_DIR "/"));
}

}  // namespace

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

QString ProgramFolder(const QString& name, const QString& installed, const QString& marker) {
    for (const QString& folder : ProgramFileCandidates(name, installed)) {
        if (QFileInfo::exists(folder + u'/' + marker)) {
            return QFileInfo(folder).canonicalFilePath();
        }
    }
    return {};
}

std::optional<QByteArray> BuiltInFile(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}
