/*
 * Switches the program's language at run time and supplies texts and paths that go with it.
 * InstallTranslations() drops the translators of the previous call, installs the new catalogues
 * and reports those that failed to load; the language and the translators are kept in
 * function-local statics between calls. SystemErrorText() looks its texts up through whatever is
 * installed at that moment. The application object must exist before translations are installed,
 * since it becomes the translators' parent.
 */
#include "core/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/program_files.h"
#include "core/settings.h"

namespace {

// The translators installed last, to be replaced by the next call.
QList<QPointer<QTranslator>>& Installed() {
    // QPointer turns null when the application object deletes a translator as its child, so a
    // stale entry can be told from a live one.
    static QList<QPointer<QTranslator>> installed;
    return installed;
}

// Loads `path` and installs it; the application object owns the translator.
bool Install(const QString& path) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Whichever step fails, the translator is deleted here and never enters the list, which
    // therefore holds installed ones.
    if (!QFileInfo::exists(path) || !translator->load(path) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    Installed().append(translator);
    return true;
}

// Says once on stderr that the catalogue at `path` could not be had, in the
// language installed now (the program's own English, or its Russian when only
// Qt's is missing).
void SayMissing(const QString& path) {
    // Kept for the life of the process, so switching languages back and forth does not repeat the
    // message for the same path.
    static QSet<QString> said;
    if (said.contains(path)) {
        return;
    }
    said.insert(path);
    const QString line =
        QCoreApplication::translate("Translations",
                                    "cannot load the catalogue %1: its texts stay untranslated")
            .arg(path);
    std::fprintf(stderr, "extremum: %s\n", line.toLocal8Bit().constData());
}

// The glibc texts of the errors that opening, reading and writing a file
// meet most; the catalogue has them in Russian as glibc's own Russian does.
struct SystemError {
    int number;
    const char* text;
};
// QT_TRANSLATE_NOOP only marks a text for the catalogue and leaves the English literal in the
// table; the translation happens in SystemErrorText(). The context "SystemErrors" must be the same
// in both places, or the lookup finds nothing.
const SystemError kSystemErrors[] = {
    {EPERM, QT_TRANSLATE_NOOP("SystemErrors", "Operation not permitted")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemErrors", "No such file or directory")},
    {EIO, QT_TRANSLATE_NOOP("SystemErrors", "Input/output error")},
    {ENXIO, QT_TRANSLATE_NOOP("SystemErrors", "No such device or address")},
    {EBADF, QT_TRANSLATE_NOOP("SystemErrors", "Bad file descriptor")},
    {EACCES, QT_TRANSLATE_NOOP("SystemErrors", "Permission denied")},
    {EEXIST, QT_TRANSLATE_NOOP("SystemErrors", "File exists")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemErrors", "Not a directory")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemErrors", "Is a directory")},
    {EINVAL, QT_TRANSLATE_NOOP("SystemErrors", "Invalid argument")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemErrors", "Too many open files")},
    {ETXTBSY, QT_TRANSLATE_NOOP("SystemErrors", "Text file busy")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemErrors", "File too large")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemErrors", "No space left on device")},
    {EROFS, QT_TRANSLATE_NOOP("SystemErrors", "Read-only file system")},
    {EPIPE, QT_TRANSLATE_NOOP("SystemErrors", "Broken pipe")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemErrors", "File name too long")},
    {ELOOP, QT_TRANSLATE_NOOP("SystemErrors", "Too many levels of symbolic links")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemErrors", "Disk quota exceeded")},
};

}  // namespace

QString TranslationsFolder() {
    return QStringLiteral(":/translations");
}

namespace {

Language& CurrentLanguage() {
    // Russian is what InstalledLanguage() reports until the first InstallTranslations().
    static Language language = Language::Russian;
    return language;
}

}  // namespace

Language InstalledLanguage() {
    return CurrentLanguage();
}

QStringList HelpFolderCandidates() {
    // EXTREMUM_DATADIR has to be a string literal, as it is joined to "/extremum" at compile time.
    // HelpFolder() passes the same two values; change them together.
    return ProgramFileCandidates(QStringLiteral("help"),
                                 QStringLiteral(EXTREMUM_DATADIR "/extremum"));
}

QString HelpFolder() {
    return ProgramFolder(QStringLiteral("help"), QStringLiteral(EXTREMUM_DATADIR "/extremum"),
                         QStringLiteral("ru/index.html"));
}

QStringList InstallTranslations(Language language) {
    // Recorded before anything is loaded, so InstalledLanguage() gives the language asked for even
    // when its catalogue is missing.
    CurrentLanguage() = language;
    for (const QPointer<QTranslator>& old : Installed()) {
        if (old) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    }
    Installed().clear();
    QStringList paths;
    if (language == Language::Russian) {
        // Qt's own texts are English in the source, so a catalogue for them is added for Russian
        // alone.
        paths << QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                     QStringLiteral("/qtbase_ru.qm");
    }
    // Installed last, so looked in first.
    paths << TranslationsFolder() + QStringLiteral("/extremum_") + LanguageName(language) +
                 QStringLiteral(".qm");
    QStringList loaded;
    QStringList missing;
    for (const QString& path : paths) {
        if (Install(path)) {
            loaded << path;
        } else {
            missing << path;
        }
    }
    // Reported after all installs, so that the message about a missing Qt catalogue can itself
    // come out in Russian.
    for (const QString& path : missing) {
        SayMissing(path);
    }
    return loaded;
}

QString SystemErrorText(int error) {
    for (const SystemError& e : kSystemErrors) {
        if (e.number == error) {
            // Translated on each call, so it follows a language switch; with no translation found,
            // Qt returns the English text.
            return QCoreApplication::translate("SystemErrors", e.text);
        }
    }
    // An error outside the table gets the C library's text, which follows the process locale and
    // not the installed language.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString ComparisonPresetPath() {
    return HelpFolder() + QStringLiteral("/comparison/compare.json");
}
