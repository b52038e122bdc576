// OutputFile in-process: what its callers rely on beyond the program's own
// targets (tests/report_output_test.cpp): a writer's own failure, a file
// abandoned half-written, a new file's permissions, and the targets it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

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
// when the caller must not wait (the window).
TEST(OutputFileTest, RefusedTargetsSayWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        FifoWait wait;
        int error;
    };
    const Case cases[] = {
        {dir.path(), FifoWait::ForReader, EISDIR},
        {fifo, FifoWait::Never, ENXIO},
        {dir.filePath(QStringLiteral("missing/report.txt")), FifoWait::ForReader, ENOENT},
    };
    for (const Case& c : cases) {
        OutputFile file(c.path, c.wait);
        EXPECT_TRUE(file.Failed()) << c.path.toStdString();
        EXPECT_FALSE(file.Write("x"));
        EXPECT_FALSE(file.Finish());
        EXPECT_EQ(file.Reason(), SystemErrorText(c.error)) << c.path.toStdString();
    }
    EXPECT_EQ(Entries(dir), QStringList({"fifo"}));
}

}  // namespace
