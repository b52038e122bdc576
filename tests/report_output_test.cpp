// `extremum --run --output FILE` in every format: the file holds what standard
// output would, written whole or not at all. A target that cannot be written
// leaves no file, one line on stderr and exit status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "tests/run_program.h"
#include "tests/test_arguments.h"

const char* const kTestUsage = "PROGRAM";

namespace {

QString Program() {
    return QString::fromLocal8Bit(TestArguments()[0].c_str());
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Entries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Each format to a file that already holds more than the report: the file
// ends up as the report, byte for byte what standard output gets; the
// printed ones, whose date differs from run to run, are whole documents.
TEST(ReportOutput, ReplacesAnExistingFileWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* format : {"text", "csv", "json", "html", "pdf"}) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QStringLiteral("report.") + QLatin1String(format));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(4 << 20, 'x'));
        }
        const ProgramResult toFile =
            RunProgram(Program(), {"--run", "--format", format, "--output", path});
        EXPECT_EQ(toFile.status, 3) << toFile.err.toStdString();
        EXPECT_TRUE(toFile.out.isEmpty());
        EXPECT_TRUE(toFile.err.isEmpty()) << toFile.err.toStdString();
        const QByteArray written = ReadAll(path);
        const ProgramResult toStdout = RunProgram(Program(), {"--run", "--format", format});
        EXPECT_EQ(toStdout.status, 3);
        if (QByteArray(format) == "pdf") {
            EXPECT_TRUE(written.startsWith("%PDF-") && written.trimmed().endsWith("%%EOF"));
            EXPECT_TRUE(toStdout.out.startsWith("%PDF-"));
        } else if (QByteArray(format) == "html") {
            EXPECT_TRUE(written.startsWith("<!DOCTYPE html>") &&
                        written.endsWith("</body></html>\n"));
            EXPECT_EQ(written.size(), toStdout.out.size());
        } else {
            EXPECT_EQ(written.toStdString(), toStdout.out.toStdString());
        }
        EXPECT_FALSE(written.contains("xxxx"));
    }
    EXPECT_EQ(Entries(dir.path()).size(), 5);  // no temporary file left
}

// A folder that is missing, a "folder" that is a file, and a folder without
// write permission: no file, exit status 1, one line naming the file.
TEST(ReportOutput, AFailingTargetLeavesNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Root writes into a read-only folder all the same; that case then proves nothing.
    const bool lockedHolds = access(QFile::encodeName(locked).constData(), W_OK) != 0;

    struct Case {
        QString folder;
        bool applies;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing")), true},
        {plain.fileName(), true},
        {locked, lockedHolds},
    };
    for (const Case& c : cases) {
        if (!c.applies) {
            continue;
        }
        for (const char* format : {"text", "json", "pdf"}) {
            // The line is whole in the language of the run, the system's reason included.
            for (const auto& [language, start] :
                 {std::pair{"en", QByteArray("extremum: cannot write the report: ")},
                  std::pair{"ru", QByteArray("extremum: не удаётся записать отчёт: ")}}) {
                SCOPED_TRACE(c.folder.toStdString() + " " + format + " " + language);
                const QString path = c.folder + QStringLiteral("/report");
                const ProgramResult r = RunProgram(
                    Program(),
                    {"--run", "--format", format, "--output", path, "--language", language});
                EXPECT_EQ(r.status, 1);
                EXPECT_TRUE(r.out.isEmpty());
                const QByteArray named = start + QFile::encodeName(path) + ": ";
                EXPECT_TRUE(r.err.startsWith(named)) << r.err.toStdString();
                if (QByteArrayView(language) == "ru") {
                    const QString reason = QString::fromUtf8(r.err.mid(named.size()));
                    EXPECT_FALSE(reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                        << r.err.toStdString();
                }
                EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
                EXPECT_TRUE(r.err.endsWith('\n'));
                EXPECT_FALSE(QFile::exists(path));
            }
        }
    }
    EXPECT_EQ(Entries(dir.path()), QStringList({"locked", "plain"}));
    EXPECT_TRUE(Entries(locked).isEmpty());
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The file at `path` given as bytes, as it is on disk; its type and permissions.
struct OnDisk {
    bool exists = false;
    mode_t mode = 0;
    QByteArray bytes;
};

OnDisk Look(const QByteArray& path) {
    OnDisk d;
    struct stat st {};
    if (lstat(path.constData(), &st) != 0) {
        return d;
    }
    d.exists = true;
    d.mode = st.st_mode;
    if (S_ISREG(st.st_mode)) {
        QFile f;
        FILE* c = std::fopen(path.constData(), "rb");
        if (c != nullptr && f.open(c, QIODevice::ReadOnly)) {
            d.bytes = f.readAll();
        }
        f.close();
        if (c != nullptr) {
            std::fclose(c);
        }
    }
    return d;
}

// Every kind of target --output may name, each set up by a shell in a folder
// of its own: what the program exits with, the one line it writes to stderr,
// and what the target (or the file it was to replace) holds afterwards.
TEST(ReportOutput, EveryTargetIsWrittenWholeStraightOrNotAtAll) {
    const QByteArray report = RunProgram(Program(), {"--run", "--language", "en"}).out;
    ASSERT_GT(report.size(), 2048);
    ASSERT_NE(report.size() % 1024, 0);  // a limit of whole blocks then cuts it
    const QByteArray mostBlocks = QByteArray::number(report.size() / 1024);
    const bool root =
        geteuid() == 0;  // device nodes need root; a read-only folder holds only without
    const QByteArray line = "extremum: cannot write the report: ";
    const QByteArray noDir = ": No such file or directory\n";
    const QByteArray longName(5000, 'a');
    const bool pidNamespaces =
        RunProgram(QStringLiteral("unshare"), {"--pid", "--fork", "true"}).status == 0;

    struct Target {
        const char* why;
        bool applies;
        QByteArray script;  // run in the folder; $E is the program
        int status;
        QByteArray err;
        std::function<void(const QByteArray& dir)> check;
    };
    const auto holds = [](const char* name, const QByteArray& bytes, mode_t type = S_IFREG) {
        return [=](const QByteArray& dir) {
            const OnDisk d = Look(dir + '/' + name);
            EXPECT_TRUE(d.exists) << name;
            EXPECT_EQ(d.mode & S_IFMT, type) << name;
            if (type == S_IFREG) {
                EXPECT_EQ(d.bytes.toStdString(), bytes.toStdString()) << name;
            }
        };
    };
    const auto device = [&](const char* name) { return holds(name, {}, S_IFCHR); };
    const auto both = [](auto a, auto b) {
        return [=](const QByteArray& dir) {
            a(dir);
            b(dir);
        };
    };
    const auto nothing = [](const QByteArray&) {};
    const QByteArray run = R"("$E" --run --language en --output )";
    const Target targets[] = {
        {"a new name", true, run + "r.txt", 3, "", holds("r.txt", report)},
        {"an existing file keeps its permissions", true,
         "printf old > r.txt; chmod 640 r.txt; " + run +
             "r.txt; s=$?; "
             "[ \"$(stat -c %a r.txt)\" = 640 ] || exit 99; exit $s",
         3, "", holds("r.txt", report)},
        {"a file-size limit of one block", true,
         "printf old > r.txt; trap '' XFSZ; ulimit -f 1; " + run + "r.txt", 1,
         line + "r.txt: File too large\n", holds("r.txt", "old")},
        {"a file-size limit of most of the report", true,
         "printf old > r.txt; trap '' XFSZ; ulimit -f " + mostBlocks + "; " + run + "r.txt", 1,
         line + "r.txt: File too large\n", holds("r.txt", "old")},
        {"a full device", root, "mknod full c 1 7; " + run + "full", 1,
         line + "full: No space left on device\n", device("full")},
        {"a full device, pdf", root, "mknod full c 1 7; " + run + "full --format pdf", 1,
         line + "full: No space left on device\n", device("full")},
        {"a null device", root, "mknod null c 1 3; " + run + "null", 3, "", device("null")},
        {"a FIFO with a reader", true, "mkfifo p; cat p > got & " + run + "p; s=$?; wait; exit $s",
         3, "", both(holds("got", report), holds("p", {}, S_IFIFO))},
        {"a symlink to a file", true, "printf old > t; ln -s t l; " + run + "l", 3, "",
         both(holds("t", report), holds("l", {}, S_IFLNK))},
        {"a symlink to a device", root, "mknod full c 1 7; ln -s full l; " + run + "l", 1,
         line + "l: No space left on device\n", both(device("full"), holds("l", {}, S_IFLNK))},
        {"standard output by name", true, "printf old > o; " + run + "/dev/stdout >> o", 3, "",
         holds("o", "old" + report)},
        // The descriptor is found by its file, not by the process's number in /proc.
        {"standard output by name in another PID namespace", pidNamespaces,
         "printf old > o; unshare --pid --fork " + run + "/dev/stdout >> o", 3, "",
         holds("o", "old" + report)},
        // A run of 10,000 samples fills the pipe long before its end.
        {"a FIFO whose reader leaves", true,
         "mkfifo p; head -c 10 p > got & " + run +
             "p --samples 10000 --time-limit 0; s=$?; wait; exit $s",
         1, line + "p: Broken pipe\n", both(holds("got", "Extremum s"), holds("p", {}, S_IFIFO))},
        // The run writes nothing to standard output, so its state does not count.
        {"standard output closed", true, run + "r.txt >&-", 3, "", holds("r.txt", report)},
        {"a read-only folder", !root, "mkdir ro; chmod 555 ro; " + run + "ro/r.txt", 1,
         line + "ro/r.txt: Permission denied\n", nothing},
        {"a newline in the name", true, run + "$'nodir/a\\nb.txt'", 1,
         line + "nodir/a\\x0ab.txt" + noDir, nothing},
        {"an ESC and a bidi override in the name", true,
         run + "$'nodir/\\e[31m\\xe2\\x80\\xaetxt.exe'", 1,
         line + "nodir/\\x1b[31m\\u202etxt.exe" + noDir, nothing},
        {"a name that is not UTF-8", true, run + "$'n\\xff\\xfe.txt'", 3, "",
         holds("n\xff\xfe.txt", report)},
        {"a missing folder not in UTF-8", true, run + "$'nodir\\xff/r.txt'", 1,
         line + "nodir\\xff/r.txt" + noDir, nothing},
        {"a name of 5,000 characters", true, run + longName, 1,
         line + QByteArray(20, 'a') + "\xe2\x80\xa6" + QByteArray(59, 'a') +
             ": File name too long\n",
         nothing},
    };
    for (const Target& t : targets) {
        if (!t.applies) {
            continue;
        }
        SCOPED_TRACE(t.why);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const ProgramResult r = RunProgram(
            QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("cd \"$D\" && ") + QString::fromUtf8(t.script)},
            {QStringLiteral("E=") + Program(), QStringLiteral("D=") + dir.path()});
        EXPECT_EQ(r.status, t.status) << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), t.err.toStdString());
        EXPECT_TRUE(r.out.isEmpty());
        t.check(QFile::encodeName(dir.path()));
        // No temporary file is left beside the target.
        for (const QString& entry : Entries(dir.path())) {
            EXPECT_FALSE(entry.startsWith(u'.')) << entry.toStdString();
        }
        RunProgram(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.path()});  // names not UTF-8
    }
}

// The first write that fails ends the run: on a full device the program makes
// one write, which fails, and none after it, in the text report that is
// written as the run goes and in the PDF, which stops drawing its pages. A run
// that went on would fail thousands; strace counts them.
TEST(ReportOutput, TheFirstFailedWriteEndsTheRun) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "device nodes need root";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(mknod(folder + "/full", S_IFCHR | 0666, makedev(1, 7)), 0);
    const QString log = dir.filePath(QStringLiteral("writes.log"));
    for (const char* format : {"text", "pdf"}) {
        SCOPED_TRACE(format);
        // The leak checker cannot work under ptrace; the count needs no more.
        const ProgramResult r = RunProgram(QStringLiteral("strace"),
                                           {"-f",           "-qq",
                                            "-e",           "trace=write,writev,pwrite64,pwritev",
                                            "-e",           "status=failed",
                                            "-o",           log,
                                            Program(),      "--run",
                                            "--format",     format,
                                            "--samples",    "10000",
                                            "--threshold",  "-1000000",
                                            "--fraction",   "0.03",
                                            "--time-limit", "10000",
                                            "--language",   "en",
                                            "--output",     dir.filePath(QStringLiteral("full"))},
                                           {QStringLiteral("ASAN_OPTIONS=detect_leaks=0")});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.endsWith("/full: No space left on device\n")) << r.err.toStdString();
        const QByteArray failed = ReadAll(log);
        EXPECT_EQ(failed.count("ENOSPC"), 1) << failed.left(2000).toStdString();
    }
}

}  // namespace
