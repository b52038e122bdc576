/*
 * Reads a settings file into memory and, separately, checks how the numbers in a JSON text are
 * spelled. ReadSettingsFile() turns the path's text back into bytes, refuses what FileKinds rules
 * out, then reads up to the limit and reports the outcome in one SettingsFileBytes.
 * JsonNumbersValid() works on text already in memory, cutting out each run of number characters
 * and holding it against the JSON grammar.
 */
#include "core/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/shown_text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `token` is a JSON number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(QByteArrayView token) {
    qsizetype at = 0;
    const qsizetype n = token.size();
    const auto digits = [&] {
        const qsizetype start = at;
        while (at < n && IsDigit(token[at])) {
            ++at;
        }
        return at > start;
    };
    if (at < n && token[at] == '-') {
        ++at;
    }
    if (at < n && token[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at < n && token[at] == '.') {
        ++at;
        if (!digits()) {
            return false;
        }
    }
    if (at < n && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < n && (token[at] == '+' || token[at] == '-')) {
            ++at;
        }
        if (!digits()) {
            return false;
        }
    }
    // Leftover characters mean failure: in "01" the 0 is taken alone, so at is 1 while n is 2.
    return at == n;
}

bool InNumber(char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

// Digits inside strings do not count. The e of true starts no run, as that takes a digit, a sign
// or a point; "1.e5" is one run and fails for want of a digit after the point.
bool JsonNumbersValid(QByteArrayView json) {
    bool inString = false;
    for (qsizetype at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (inString) {
            if (c == '\\') {
                ++at;  // the escaped character
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (IsDigit(c) || c == '-' || c == '+' || c == '.') {
            // A number runs on over every character a number may hold.
            qsizetype end = at;
            while (end < json.size() && InNumber(json[end])) {
                ++end;
            }
            if (!IsJsonNumber(json.sliced(at, end - at))) {
                return false;
            }
            // The loop's own step then lands on the first character after the run.
            at = end - 1;
        }
    }
    return true;
}

// On an error or at the limit, bytes may hold the part read so far, so the caller looks at the
// other fields first.
SettingsFileBytes ReadSettingsFile(const QString& path, FileKinds kinds, qsizetype limit) {
    SettingsFileBytes file;
    const QByteArray name = ArgumentBytes(path);
    struct stat st {};
    const auto refuse = [&file](const struct stat& kind) {
        if (S_ISDIR(kind.st_mode)) {
            file.folder = true;
        } else if (!S_ISREG(kind.st_mode)) {
            file.notRegular = true;
        }
        return file.folder || file.notRegular;
    };
    if (kinds == FileKinds::RegularOnly) {
        // By the path first: only a regular file is opened at all.
        if (stat(name.constData(), &st) != 0) {
            file.error = errno;
            return file;
        }
        if (refuse(st)) {
            return file;
        }
    }
    // Should the path have changed since, O_NONBLOCK keeps the open of a FIFO
    // from waiting for a writer, and fstat tells what was opened.
    const int flags = kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0;
    const int fd = open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | flags);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    if (kinds == FileKinds::RegularOnly) {
        if (fstat(fd, &st) != 0) {
            file.error = errno;
        } else if (!refuse(st) && st.st_size > limit) {
            file.tooLarge = true;  // known by its size: none of it is read
        }
    }
    char buffer[64 * 1024];
    // A failed check above keeps the loop from starting, and fd is still closed below.
    while (file.error == 0 && !file.folder && !file.notRegular && !file.tooLarge) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            file.error = errno;
        } else if (n == 0) {
            break;
        } else if (file.bytes.size() + n > limit) {
            // Tested before the append: at 1 MiB, 16 full reads of 65536 bytes fit and one byte
            // more ends here. This also catches a file that grew after fstat, and FileKinds::Any,
            // where no size was checked.
            file.tooLarge = true;
        } else {
            file.bytes.append(buffer, n);
        }
    }
    close(fd);
    return file;
}
