#include "core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/shown_text.h"
#include "core/translations.h"

namespace {

constexpr qsizetype kBufferBytes = 64 * 1024;
constexpr int kMaxLinks = 40;  // as the kernel follows them

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArrayLiteral(".");
    }
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Whether `folder` is the folder of the program's own descriptors, in which
// a link names an open file rather than a path.
bool IsDescriptorFolder(const QByteArray& folder) {
    char resolved[PATH_MAX];
    if (realpath(folder.constData(), resolved) == nullptr) {
        return false;
    }
    return QByteArrayView(resolved) == QByteArray("/proc/" + QByteArray::number(getpid()) + "/fd");
}

// Where the bytes for `path` go: a file named by a path (every symbolic link
// at its end followed; a link to nothing gives the name it points at, which is
// then made), or one of the program's open descriptors (/dev/stdout,
// /dev/fd/N), whose number `descriptor` then holds.
QByteArray FollowLinks(QByteArray path, int& descriptor, int& error) {
    for (int i = 0; i < kMaxLinks; ++i) {
        if (IsDescriptorFolder(FolderOf(path))) {
            bool number = false;
            descriptor = path.mid(path.lastIndexOf('/') + 1).toInt(&number);
            if (!number) {
                descriptor = -1;
                error = ENOENT;
            }
            return path;
        }
        struct stat st {};
        if (lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = readlink(path.constData(), link.data(), static_cast<size_t>(link.size()));
        if (n < 0) {
            error = errno;
            return path;
        }
        link.truncate(n);
        path = link.startsWith('/') ? link : FolderOf(path) + '/' + link;
    }
    error = ELOOP;
    return path;
}

// The permissions a new file gets: as open(2) with 0666 would give it. The
// kernel tells the mask in /proc/self/status; elsewhere it is read by setting
// it, and set back at once.
mode_t NewFileMode() {
    mode_t mask = 022;
    bool known = false;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned int value = 0;
        while (!known && std::fgets(line, sizeof line, status) != nullptr) {
            known = std::sscanf(line, "Umask: %o", &value) == 1;
        }
        std::fclose(status);
        mask = static_cast<mode_t>(value);
    }
    if (!known) {
        mask = umask(022);
        umask(mask);
    }
    return 0666 & ~mask;
}

}  // namespace

bool WriteAll(int fd, const char* data, qsizetype size, int& error) {
    while (size > 0) {
        const ssize_t n = write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

OutputFile::OutputFile(const QString& path, FifoWait wait) : path_(path) {
    buffer_.reserve(kBufferBytes);
    int error = 0;
    int descriptor = -1;
    target_ = FollowLinks(ArgumentBytes(path), descriptor, error);
    if (error != 0) {
        FailWith(error);
        return;
    }
    if (descriptor >= 0) {
        // Written as the descriptor itself is: at its offset, appending if it appends.
        fd_ = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) {
            FailWith(errno);
        }
        return;
    }
    struct stat st {};
    const bool exists = stat(target_.constData(), &st) == 0;
    if (!exists && errno != ENOENT) {
        FailWith(errno);
        return;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        FailWith(EISDIR);
        return;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device, a FIFO or a socket takes the bytes itself.
        const int nonBlocking = wait == FifoWait::Never ? O_NONBLOCK : 0;
        fd_ = open(target_.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | nonBlocking);
        if (fd_ < 0) {
            FailWith(errno);
        } else if (nonBlocking != 0) {
            fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        }
        return;
    }
    // A file that may not be written is not replaced behind its back.
    if (exists && faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0) {
        FailWith(errno);
        return;
    }
    temp_ = FolderOf(target_) + "/.extremum-XXXXXX";
    fd_ = mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        FailWith(errno);
        return;
    }
    if (exists) {
        // The owner stays where the user may keep it (their own file, or root).
        [[maybe_unused]] const int kept = fchown(fd_, st.st_uid, st.st_gid);
        fchmod(fd_, st.st_mode & 07777);
    } else {
        fchmod(fd_, NewFileMode());
    }
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::FailWith(int error) {
    if (!Failed()) {
        error_ = error != 0 ? error : EIO;
    }
    buffer_.clear();
}

void OutputFile::Fail(const QString& reason) {
    if (!Failed()) {
        reason_ = reason;
        error_ = reason.isEmpty() ? EIO : 0;
    }
    buffer_.clear();
}

QString OutputFile::Reason() const {
    return error_ != 0 ? SystemErrorText(error_) : reason_;
}

bool OutputFile::Drain() {
    int error = 0;
    if (!Failed() && !WriteAll(fd_, buffer_.constData(), buffer_.size(), error)) {
        FailWith(error);
    }
    buffer_.resize(0);
    return !Failed();
}

bool OutputFile::Write(QByteArrayView bytes) {
    if (Failed()) {
        return false;
    }
    buffer_.append(bytes.data(), bytes.size());
    return buffer_.size() < kBufferBytes || Drain();
}

bool OutputFile::Finish() {
    if (!Failed() && Drain()) {
        if (!temp_.isEmpty() && fsync(fd_) != 0) {
            FailWith(errno);
        }
        const int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0 && !Failed() && errno != EINTR) {
            FailWith(errno);
        }
        if (!Failed() && !temp_.isEmpty()) {
            if (rename(temp_.constData(), target_.constData()) != 0) {
                FailWith(errno);
            } else {
                temp_.clear();
                // The new name itself survives a crash once its folder is synced.
                const int folder = open(FolderOf(target_).constData(), O_RDONLY | O_CLOEXEC);
                if (folder >= 0) {
                    fsync(folder);
                    close(folder);
                }
            }
        }
    }
    Discard();
    return !Failed();
}

QString OutputFile::ErrorLine() const {
    return Failed() ? ShownPath(path_) + QStringLiteral(": ") + Reason() : QString();
}

void OutputFile::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        unlink(temp_.constData());
        temp_.clear();
    }
}

WriterDevice::WriterDevice(Take take) : take_(std::move(take)) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 WriterDevice::readData(char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}

qint64 WriterDevice::writeData(const char* data, qint64 size) {
    failed_ = failed_ || !take_(QByteArrayView(data, size));
    return failed_ ? -1 : size;
}

OutputDevice::OutputDevice(const QString& path, FifoWait wait)
    : WriterDevice([this](QByteArrayView bytes) { return file_.Write(bytes); }),
      file_(path, wait) {}
