// OutputFile in-process: what its callers rely on beyond the program's own
// targets (tests/report_output_test.cpp): a writer's own failure, a file
// abandoned half-written, a new file's permissions, the targets it refuses, a
// signal in the middle of a write, and existing files of other users replaced
// as the shell's `>` replaces them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include "core/output_file.h"
#include "core/shown_text.h"
#include "core/translations.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// An encoder that gives up, a file dropped before it is finished, and a
// write after a failure: the old file stays whole, a new name stays free, and
// no temporary file is left.
TEST(OutputFileTest, AFailedOrAbandonedFileLeavesTheOldOneWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = dir.filePath(QStringLiteral("chart.png"));
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    const QString fresh = dir.filePath(QStringLiteral("new.png"));
    for (const QString& path : {old, fresh}) {
        {
            OutputFile file(path);
            EXPECT_TRUE(file.Write("part of an image"));
            file.Fail(QStringLiteral("the image cannot be encoded"));
            EXPECT_FALSE(file.Write("more"));
            EXPECT_FALSE(file.Finish());
            EXPECT_EQ(file.ErrorLine(),
                      ShownPath(path) + QStringLiteral(": the image cannot be encoded"));
        }
        {
            OutputFile file(path);
            EXPECT_TRUE(file.Write(QByteArray(200 * 1024, 'x')));  // past the buffer: on disk
        }  // dropped unfinished, as when the writer throws
    }
    EXPECT_EQ(ReadAll(old), "old");
    EXPECT_EQ(Entries(dir), QStringList({"chart.png"}));
}

// Another process's descriptor (/proc/PID/fd/N) is the file it leads to, even
// where this process has no descriptor N open.
TEST(OutputFileTest, AnotherProcesssDescriptorLeadsToItsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("held.txt"));
    constexpr int kHeld = 900;
    ASSERT_EQ(fcntl(kHeld, F_GETFD), -1) << "descriptor " << kHeld << " is open here";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd =
            open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        _exit(fd < 0 || dup2(fd, kHeld) != kHeld || write(ready[1], "r", 1) != 1 ? 1
                                                                                 : (pause(), 0));
    }
    close(ready[1]);
    char byte = 0;
    const bool holding = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (holding) {
        OutputFile file(QStringLiteral("/proc/%1/fd/%2").arg(child).arg(kHeld));
        EXPECT_TRUE(file.Write("through the other process"));
        EXPECT_TRUE(file.Finish()) << file.ErrorLine().toStdString();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(holding);
    EXPECT_EQ(ReadAll(target), "through the other process");
}

// A new file gets the permissions the user's umask gives any new file.
TEST(OutputFileTest, ANewFileFollowsTheUmask) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t previous = umask(027);
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    OutputFile file(path);
    file.Write("report");
    const bool finished = file.Finish();
    umask(previous);
    ASSERT_TRUE(finished) << file.ErrorLine().toStdString();
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(path), "report");
}

// A folder is no file to write; a FIFO without a reader is refused at once
// when the caller must not wait (the window); a socket cannot be opened at all.
TEST(OutputFileTest, RefusedTargetsSayWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    ASSERT_LT(static_cast<size_t>(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), static_cast<size_t>(socketName.size()));
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listening, 1), 0);
    struct Case {
        QString path;
        FifoWait wait;
        int error;
    };
    const Case cases[] = {
        {dir.path(), FifoWait::ForReader, EISDIR},
        {fifo, FifoWait::Never, ENXIO},
        {socketPath, FifoWait::ForReader, ENXIO},
        {socketPath, FifoWait::Never, ENXIO},
        {dir.filePath(QStringLiteral("missing/report.txt")), FifoWait::ForReader, ENOENT},
    };
    for (const Case& c : cases) {
        OutputFile file(c.path, c.wait);
        EXPECT_TRUE(file.Failed()) << c.path.toStdString();
        EXPECT_FALSE(file.Write("x"));
        EXPECT_FALSE(file.Finish());
        EXPECT_EQ(file.Reason(), SystemErrorText(c.error)) << c.path.toStdString();
    }
    close(listening);
    EXPECT_EQ(Entries(dir), QStringList({"fifo", "socket"}));
}

// SIGINT, SIGTERM or SIGHUP in the middle of a write end the program as they
// would have, and take the temporary file with them: a new name stays free,
// and an old file stays as it was.
TEST(OutputFileTest, AnEndingSignalLeavesNoTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString old = dir.filePath(QStringLiteral("old.csv"));
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OutputFile first(old);
            OutputFile second(dir.filePath(QStringLiteral("new.csv")));
            first.Write(QByteArray(200 * 1024, 'x'));  // past the buffer: on disk
            second.Write(QByteArray(200 * 1024, 'y'));
            std::raise(signal);
            _exit(0);  // the signal was lost
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(Entries(dir), QStringList({"old.csv"}));
        EXPECT_EQ(ReadAll(old), "old");
    }
}

// Who writes: a user other than the file's owner, in the group of the file.
constexpr uid_t kWriter = 65534;
constexpr gid_t kWriterGroup = 65534;
constexpr gid_t kSharedGroup = 100;
constexpr uid_t kOwner = 1000;

// Runs `write(path)` in a child as kWriter (groups kWriterGroup and
// kSharedGroup); its exit status (a crash is a failure of the test), or -1
// when it could not become that user.
int AsWriter(const QByteArray& path, const std::function<int(const QByteArray&)>& write) {
    const pid_t child = fork();
    if (child == 0) {
        const gid_t groups[] = {kSharedGroup};
        if (setgroups(1, groups) != 0 || setresgid(kWriterGroup, kWriterGroup, kWriterGroup) != 0 ||
            setresuid(kWriter, kWriter, kWriter) != 0) {
            _exit(126);
        }
        umask(022);
        _exit(write(path));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return -1;
    }
    if (!WIFEXITED(status)) {
        // A writer that crashed is a failure of the writer, not of the change of user.
        ADD_FAILURE() << "the writer ended by signal " << WTERMSIG(status);
        return 1;
    }
    return WEXITSTATUS(status) == 126 ? -1 : WEXITSTATUS(status);
}

struct Outcome {
    bool written = false;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    QByteArray bytes;
    QStringList entries;
};

// An existing file replaced by another user: where the program's new file
// would change the owner or group, or the folder takes no new file, the file
// is written in place, and ends up exactly as the shell's `>` leaves it:
// owner, group, permissions and bytes, or the same refusal.
TEST(OutputFileTest, AnotherUsersFileEndsAsTheShellLeavesIt) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make files of other users and become one";
    }
    struct Case {
        const char* why;
        mode_t folderMode;
        uid_t folderUid;
        gid_t folderGid;
        mode_t fileMode;
        uid_t fileUid;
        gid_t fileGid;
    };
    const Case cases[] = {
        {"a group's file in a setgid folder", 02775, kOwner, kSharedGroup, 0664, kOwner,
         kSharedGroup},
        {"a group's file in a sticky folder", 01777, 0, 0, 0664, kOwner, kSharedGroup},
        {"a 0666 file in a 0755 folder", 0755, 0, 0, 0666, kOwner, kOwner},
        {"a group's file in a group's folder", 0775, kOwner, kSharedGroup, 0664, kOwner,
         kSharedGroup},
        {"the writer's own file in the writer's folder", 0750, kWriter, kWriterGroup, 0640, kWriter,
         kWriterGroup},
        {"a file the writer may not write, in a sticky folder", 01777, 0, 0, 0644, kOwner,
         kSharedGroup},
    };
    const QByteArray contents = "new contents\n";
    const auto program = [&](const QByteArray& path) {
        OutputFile file(QFile::decodeName(path));
        file.Write(contents);
        return file.Finish() ? 0 : 1;
    };
    const auto shell = [&](const QByteArray& path) {
        execl("/bin/sh", "sh", "-c", "exec 2>/dev/null; printf 'new contents\\n' > \"$1\"", "sh",
              path.constData(), static_cast<char*>(nullptr));
        return 127;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir top;
        ASSERT_TRUE(top.isValid());
        ASSERT_EQ(chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
        Outcome outcomes[2];
        const std::function<int(const QByteArray&)> writers[2] = {program, shell};
        for (int i = 0; i < 2; ++i) {
            const QByteArray folder =
                QFile::encodeName(top.path()) + (i == 0 ? "/program" : "/shell");
            const QByteArray path = folder + "/report.txt";
            ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
            QFile f(QFile::decodeName(path));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old contents, longer than the new\n");
            f.close();
            ASSERT_EQ(chown(path.constData(), c.fileUid, c.fileGid), 0);
            ASSERT_EQ(chmod(path.constData(), c.fileMode), 0);
            ASSERT_EQ(chown(folder.constData(), c.folderUid, c.folderGid), 0);
            ASSERT_EQ(chmod(folder.constData(), c.folderMode), 0);
            const int status = AsWriter(path, writers[i]);
            if (status < 0) {
                GTEST_SKIP() << "cannot become user " << kWriter;
            }
            Outcome& o = outcomes[i];
            o.written = status == 0;
            struct stat st {};
            ASSERT_EQ(stat(path.constData(), &st), 0);
            o.uid = st.st_uid;
            o.gid = st.st_gid;
            o.mode = st.st_mode & 07777;
            o.bytes = ReadAll(QFile::decodeName(path));
            o.entries = QDir(QFile::decodeName(folder))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot);
        }
        const Outcome& ours = outcomes[0];
        const Outcome& sh = outcomes[1];
        EXPECT_EQ(ours.written, sh.written);
        EXPECT_EQ(ours.uid, sh.uid);
        EXPECT_EQ(ours.gid, sh.gid);
        EXPECT_EQ(ours.mode, sh.mode);
        EXPECT_EQ(ours.bytes.toStdString(), sh.bytes.toStdString());
        EXPECT_EQ(ours.entries, QStringList({"report.txt"}));  // no temporary file left
    }
}

}  // namespace
