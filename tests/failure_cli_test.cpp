// The real program's runs and series under the system's limits, started as a
// user would: with threads that cannot start, a series goes on with those
// that did and writes what it writes with one thread; with too little memory,
// a run or a series either writes its whole report or says so in one line and
// exits with 1, and leaves no file of its own behind, never aborting.
//   failure_cli_tests PROGRAM
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "tests/test_arguments.h"

const char* const kTestUsage = "PROGRAM";

namespace {

struct Ended {
    int status = -1;  // the exit status; -1 for a signal (an abort) or a time-out
    QByteArray out;
    QByteArray err;
};

// A limit to set in the program's process before it starts.
struct Limit {
    int resource = RLIMIT_AS;
    rlim_t value = RLIM_INFINITY;
};

// The user the program runs as when the tests run as root, whom a limit on
// processes binds (root passes it): one that owns no other process, which
// would count against the limit.
uid_t UnusedUser() {
    return static_cast<uid_t>(60000 + getpid() % 5000);
}

Ended Start(const QStringList& args, Limit limit) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    const uid_t user = UnusedUser();
    p.setChildProcessModifier([limit, user] {
        if (limit.resource == RLIMIT_NPROC && geteuid() == 0) {
            // The group, then the user: a failure leaves root, whom the limit
            // does not bind, and the series then has every thread it asks for.
            [[maybe_unused]] const int group = setgid(user);
            [[maybe_unused]] const int changed = setuid(user);
        }
        const rlimit value{limit.value, limit.value};
        setrlimit(limit.resource, &value);
    });
    p.start(QString::fromLocal8Bit(TestArguments()[0].c_str()), args);
    const bool finished = p.waitForFinished(120000);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    Ended e;
    e.status = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.out = p.readAllStandardOutput();
    e.err = p.readAllStandardError();
    return e;
}

// A folder that the program may write in whoever it runs as.
struct OpenFolder {
    QTemporaryDir dir;
    OpenFolder() { QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)); }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a failure must look like: status 1, one line on stderr, no file left.
void ExpectCleanFailure(const Ended& e, const OpenFolder& folder, const QString& what) {
    EXPECT_EQ(e.status, 1) << what.toStdString() << ": " << e.err.toStdString();
    EXPECT_EQ(e.err.count('\n'), 1) << what.toStdString() << ": " << e.err.toStdString();
    EXPECT_TRUE(e.err.endsWith('\n')) << what.toStdString();
    EXPECT_EQ(folder.Files(), QStringList()) << what.toStdString();
}

TEST(SeriesUnderLimits, ThreadsThatCannotStartLeaveTheSeriesToThoseThatDid) {
    const QStringList series{"--sweep", "seed=1:40:1", "--noise", "0.01", "--format", "csv"};
    OpenFolder folder;
    const Ended alone =
        Start(series + QStringList{"--threads", "1", "--output", folder.Path("one.csv")}, {});
    ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
    // Two threads at most for the user: the program's own and one worker.
    for (const char* threads : {"2", "200", "256"}) {
        const QString out = folder.Path("many.csv");
        const Ended e =
            Start(series + QStringList{"--threads", threads, "--output", out}, {RLIMIT_NPROC, 2});
        EXPECT_EQ(e.status, 0) << threads << ": " << e.err.toStdString();
        EXPECT_EQ(e.err, QByteArray()) << threads;
        EXPECT_EQ(Contents(out), Contents(folder.Path("one.csv"))) << threads;
        EXPECT_EQ(folder.Files(), QStringList({"many.csv", "one.csv"})) << threads;
        QFile::remove(out);
    }
}

// The address space the program is given, from ample to far too little: each
// request either ends well, its report whole, or fails cleanly; and the
// smallest fails.
TEST(RequestsUnderLimits, TooLittleMemoryEndsInOneLineAndLeavesNoFile) {
    struct Request {
        const char* what;
        QStringList args;
    };
    const Request requests[] = {
        {"a run of 100,000 samples",
         {"--run", "--samples", "10000", "--time-step", "1", "--time-limit", "90000", "--format",
          "csv"}},
        {"a series of such runs on many threads",
         {"--sweep", "seed=1:4:1", "--threads", "200", "--samples", "10000", "--time-step", "1",
          "--time-limit", "90000", "--format", "csv"}},
    };
    for (const Request& r : requests) {
        OpenFolder folder;
        const QString out = folder.Path("out");
        const Ended ample = Start(r.args + QStringList{"--output", out}, {});
        ASSERT_EQ(ample.status, 0) << r.what << ": " << ample.err.toStdString();
        const QByteArray whole = Contents(out);
        ASSERT_FALSE(whole.isEmpty()) << r.what;
        QFile::remove(out);
        bool failed = false;
        for (const rlim_t mib : {400, 200, 120, 100, 80, 70, 60, 50}) {
            const Ended e = Start(r.args + QStringList{"--output", out}, {RLIMIT_AS, mib << 20});
            const QString what = QStringLiteral("%1 in %2 MiB").arg(QLatin1String(r.what)).arg(mib);
            if (e.status == 127 && e.err.contains("error while loading shared libraries")) {
                continue;  // too little to load the program's libraries: not the program's own
            }
            if (e.status == 0) {
                EXPECT_EQ(Contents(out), whole) << what.toStdString();
                EXPECT_EQ(folder.Files(), QStringList({"out"})) << what.toStdString();
                QFile::remove(out);
            } else {
                failed = true;
                ExpectCleanFailure(e, folder, what);
            }
        }
        EXPECT_TRUE(failed) << r.what << " ran in every limit: none was too small";
    }
}

}  // namespace
