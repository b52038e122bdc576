// Reading a settings file, for --settings and for the settings dialog alike:
// at most kMaxSettingsFileBytes of it, by the bytes of its name.
//
//   const SettingsFileBytes file = ReadSettingsFile(path, FileKinds::RegularOnly);
//   if (file.error != 0) ... SystemErrorText(file.error) ...
//   else if (file.folder) ... a folder, refused ...
//   else if (file.notRegular) ... a device or FIFO, refused ...
//   else if (file.tooLarge) ... larger than kMaxSettingsFileMiB MiB ...
//   else ApplySettingsJson(settings, file.bytes);
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The largest settings file the program reads.
inline constexpr qsizetype kMaxSettingsFileMiB = 1;
inline constexpr qsizetype kMaxSettingsFileBytes = kMaxSettingsFileMiB * 1024 * 1024;

// What a settings file may be: any file that can be read, as a command line
// reads it (a FIFO waits for its writer, as `<` does), or only a regular file,
// for a window, which must never wait on a file. Only a regular file is
// checked by its path before it is opened: a device can act on being opened.
enum class FileKinds { Any, RegularOnly };

struct SettingsFileBytes {
    QByteArray bytes;
    int error = 0;            // errno of opening or reading it
    bool folder = false;      // RegularOnly, and it is a folder
    bool notRegular = false;  // RegularOnly, and it is a device, a FIFO or a socket
    bool tooLarge = false;
};

// The bytes of the file named `path` (ArgumentText() of its bytes), at most
// `limit` of them.
SettingsFileBytes ReadSettingsFile(const QString& path, FileKinds kinds,
                                   qsizetype limit = kMaxSettingsFileBytes);

// Whether every number in the JSON text `json` is written as JSON writes
// numbers: no ".5", "1.", "1.e5", "-.5", "01" or "+1", which a lenient parser
// would take.
bool JsonNumbersValid(QByteArrayView json);
