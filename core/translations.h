// The program's texts in the language chosen (--language, or a settings file's
// "language"), for the window and the command line alike; Qt Core only.
//
//   Russian (the default, whatever the system's locale): Qt's own Russian
//     (qtbase_ru.qm from Qt's translations folder: file dialogs, standard
//     buttons, the edit boxes' menus, QCommandLineParser's lines) and the
//     program's extremum_ru.qm (the texts whose sources are English: help,
//     settings, refusal lines); the window's own Russian texts stay as written.
//   English: the program's extremum_en.qm (the Russian texts in English); Qt's
//     own texts are English already.
//
// The error boxes' texts of the arithmetic faults are English in both.
#pragma once

#include <QString>
#include <QStringList>

enum class Language;

// The folder that holds extremum_ru.qm and extremum_en.qm: the program's own
// resources (":/translations"), so that a copy of the program has them wherever
// it is. Qt's own catalogues come from Qt's translations folder.
QString TranslationsFolder();

// Installs into the running application object (which must exist) the
// translations `language` needs, replacing those of an earlier call, and
// returns the files it loaded. A file that is missing or unreadable is left
// out, said once on stderr, and its texts stay in their source language.
QStringList InstallTranslations(Language language);

// The language of the last InstallTranslations(); Russian before any.
Language InstalledLanguage();

// The folder of the help pages ("ru" and "en" in it, each with index.html, and
// "exercises" with the exercises' settings files): "help" beside the program
// in the build tree, share/extremum/help in the installation, or the build
// tree's own (for the tests); empty when none has them.
QString HelpFolder();
// The folders HelpFolder() tries, in its order.
QStringList HelpFolderCandidates();

// The comparison's own settings file in the help's folder, which the help's
// links open; the program starts from its copy built in (core/program_files.h).
QString ComparisonPresetPath();

// The system's text for the error number `error` (errno) in the installed
// language: the common errors of opening, reading and writing files from the
// catalogue, any other as the C library words it.
//   SystemErrorText(ENOENT) -> "No such file or directory"; in Russian
//   "Нет такого файла или каталога"
QString SystemErrorText(int error);
