#include "cli/window_module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "core/program_files.h"

namespace {

// The module beside the program, in the library folder of the installation,
// or (for the build tree's own programs only) at the top of the build tree;
// nullptr with the reasons in `errors` and the paths tried in `tried`.
void* LoadModule(QString& errors, QStringList& tried) {
    static void* loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    const QStringList candidates = ProgramFileCandidates(QStringLiteral(EXTREMUM_WINDOW_MODULE),
                                                         QStringLiteral(EXTREMUM_MODULE_DIR));
    for (const QString& path : candidates) {
        tried << QDir::cleanPath(path);
        if (!QFileInfo::exists(path)) {
            continue;
        }
        loaded = dlopen(QFile::encodeName(QDir::cleanPath(path)).constData(), RTLD_NOW);
        if (loaded != nullptr) {
            return loaded;
        }
        errors += QString::fromLocal8Bit(dlerror());
    }
    return nullptr;
}

}  // namespace

void* WindowModuleEntry(const char* name, const std::function<void()>& beforeComplaint) {
    QString errors;
    QStringList tried;
    if (void* module = LoadModule(errors, tried)) {
        if (void* entry = dlsym(module, name)) {
            return entry;
        }
        errors = QString::fromLocal8Bit(dlerror());
    }
    if (beforeComplaint) {
        beforeComplaint();
    }
    // The module travels with the program: a copy of the program alone says
    // where it looked for it.
    const QString line =
        errors.isEmpty()
            ? QCoreApplication::translate("Main",
                                          "the window module %1 was not found; looked for %2")
                  .arg(QStringLiteral(EXTREMUM_WINDOW_MODULE), tried.join(QStringLiteral(", ")))
            : QCoreApplication::translate("Main", "cannot load the window module %1: %2")
                  .arg(QStringLiteral(EXTREMUM_WINDOW_MODULE), errors);
    std::fprintf(stderr, "extremum: %s\n", line.toLocal8Bit().constData());
    return nullptr;
}
