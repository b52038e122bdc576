#include "core/output_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The descriptor of the program that `path` names through the kernel's
// folder of open descriptors (/proc/self/fd, which /dev/fd and /dev/stdout
// lead to): -1 when its folder is no such folder, -2 when it is but `path`
// names no descriptor open here (error in `error`). A descriptor is told by
// the open file's device and inode, not by the process's number, which
// differs in another PID namespace.
int OwnDescriptor(const QByteArray& path, int& error) {
    const QByteArray folder = FolderOf(path);
    struct statfs fs {};
    if (!folder.endsWith("/fd") || statfs(folder.constData(), &fs) != 0 ||
        fs.f_type != PROC_SUPER_MAGIC) {
        return -1;
    }
    bool number = false;
    const int descriptor = path.mid(path.lastIndexOf('/') + 1).toInt(&number);
    struct stat open {};
    struct stat named {};
    if (!number || descriptor < 0) {
        error = ENOENT;
        return -2;
    }
    const bool here = fstat(descriptor, &open) == 0;
    if (stat(path.constData(), &named) != 0) {
        error = here ? errno : EBADF;
        return -2;
    }
    if (!here || named.st_dev != open.st_dev || named.st_ino != open.st_ino) {
        return -1;  // another process's descriptor: followed as the link it is
    }
    return descriptor;
}

// Where the bytes for `path` go: a file named by a path (every symbolic link
// at its end followed; a link to nothing gives the name it points at, which is
// then made), or one of the program's open descriptors (/dev/stdout,
// /dev/fd/N), whose number `descriptor` then holds.
QByteArray FollowLinks(QByteArray path, int& descriptor, int& error) {
    for (int i = 0; i < kMaxLinks; ++i) {
        const int own = OwnDescriptor(path, error);
        if (own != -1) {
            descriptor = std::max(own, -1);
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

// The names of the temporary files being written, ready for a signal
// handler: a slot's name is complete before it is marked used.
constexpr int kSlots = 8;
struct TemporarySlot {
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
};
TemporarySlot g_temporaries[kSlots];
static_assert(std::atomic<bool>::is_always_lock_free);

// How many threads are making a temporary file and naming it in its slot
// now. The ending signals are blocked in such a thread meanwhile; a handler
// that runs in another thread waits until the name is in its slot.
std::atomic<int> g_making{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveAndEnd(int signal) {
    RemoveUnfinishedFiles();
    // Ends the program by the signal, as its default action would have: the
    // signal is blocked in its handler and arrives again once it returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Takes over those of SIGINT, SIGTERM and SIGHUP that are at their default
// action; one ignored or handled by the program stays as it is.
void HandleEndingSignals() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    for (const int signal : kEndingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
            current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction handler {};
        handler.sa_handler = RemoveAndEnd;
        sigemptyset(&handler.sa_mask);
        for (const int other : kEndingSignals) {
            sigaddset(&handler.sa_mask, other);
        }
        handler.sa_flags = SA_RESTART;
        sigaction(signal, &handler, nullptr);
    }
}

// The ending signals held back while a temporary file is made and named in
// its slot, so that no signal comes between the two.
class EndingSignalsBlocked {
  public:
    EndingSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kEndingSignals) {
            sigaddset(&set, signal);
        }
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

  private:
    sigset_t previous_;
};

// Makes a temporary file from `pattern` (which gets its name) and keeps the
// name in a free slot, whose number goes to `slot` (-1 when all are taken: the
// file is then removed only by the program itself).
int MakeTemporary(QByteArray& pattern, int& slot) {
    HandleEndingSignals();
    const EndingSignalsBlocked blocked;
    struct Making {
        Making() { g_making.fetch_add(1); }
        ~Making() { g_making.fetch_sub(1); }
    } making;
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    slot = -1;
    if (fd < 0 || pattern.size() >= PATH_MAX) {
        return fd;
    }
    for (int i = 0; i < kSlots; ++i) {
        TemporarySlot& t = g_temporaries[i];
        if (!t.used.load()) {
            std::memcpy(t.path, pattern.constData(), static_cast<size_t>(pattern.size()) + 1);
            t.used.store(true);
            slot = i;
            break;
        }
    }
    return fd;
}

void ReleaseSlot(int& slot) {
    if (slot >= 0) {
        g_temporaries[slot].used.store(false);
        slot = -1;
    }
}

// Why a file that was not written failed: the text of a stalled reader is the
// program's own, others the system's.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(OutputFile)
};

}  // namespace

bool WriteAll(int fd, const char* data, qsizetype size, int& error, int stallMs) {
    // SIGPIPE held back: a reader that went away fails the write with EPIPE,
    // and the signal that write raised is taken back unless one was already due.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    error = 0;
    while (size > 0) {
        const ssize_t n = write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            const int polled = poll(&ready, 1, stallMs);
            if (polled == 0) {
                error = ETIMEDOUT;
                break;
            }
            if (polled < 0 && errno != EINTR) {
                error = errno;
                break;
            }
            continue;  // a reader gone shows in the next write
        }
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        size -= n;
    }
    if (error == EPIPE && !alreadyPending) {
        const timespec now{};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error == 0;
}

void RemoveUnfinishedFiles() {
    // A file being made in another thread is named in its slot first; that
    // thread blocks the ending signals, so this never waits on itself.
    while (g_making.load() != 0) {
    }
    for (TemporarySlot& t : g_temporaries) {
        if (t.used.load()) {
            unlink(t.path);
        }
    }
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
        // A device or a FIFO takes the bytes itself; a socket fails to open (ENXIO).
        const int nonBlocking = wait == FifoWait::Never ? O_NONBLOCK : 0;
        fd_ = open(target_.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | nonBlocking);
        if (fd_ < 0) {
            FailWith(errno);
        } else if (nonBlocking != 0) {
            stallMs_ = kStalledReaderSeconds * 1000;
        }
        return;
    }
    // A file that may not be written is not replaced behind its back.
    if (exists && faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0) {
        FailWith(errno);
        return;
    }
    temp_ = FolderOf(target_) + "/.extremum-XXXXXX";
    fd_ = MakeTemporary(temp_, slot_);
    if (fd_ < 0) {
        const int made = errno;
        temp_.clear();
        if (exists && (made == EACCES || made == EPERM)) {
            OpenInPlace();  // a folder closed to new files, a file open to writes
        } else {
            FailWith(made);
        }
        return;
    }
    if (!exists) {
        fchmod(fd_, NewFileMode());
        return;
    }
    // The owner stays where the user may keep it (their own file, or root).
    [[maybe_unused]] const int kept = fchown(fd_, st.st_uid, st.st_gid);
    fchmod(fd_, st.st_mode & 07777);
    struct stat made {};
    if (fstat(fd_, &made) != 0 || made.st_uid != st.st_uid || made.st_gid != st.st_gid) {
        // The new file would change hands: the old one is written in place.
        Discard();
        OpenInPlace();
    }
}

// An existing regular file written as the shell's `>` writes it.
void OutputFile::OpenInPlace() {
    fd_ = open(target_.constData(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        FailWith(errno);
    } else {
        syncInPlace_ = true;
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
    if (!Failed() && !WriteAll(fd_, buffer_.constData(), buffer_.size(), error, stallMs_)) {
        if (error == ETIMEDOUT && stallMs_ >= 0) {
            Fail(Texts::tr("nothing was read for %1 s: the reader has stopped")
                     .arg(kStalledReaderSeconds));
        } else {
            FailWith(error);
        }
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
        if ((!temp_.isEmpty() || syncInPlace_) && fsync(fd_) != 0) {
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
                ReleaseSlot(slot_);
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
    ReleaseSlot(slot_);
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
