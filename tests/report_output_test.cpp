// `extremum --run --output FILE` in every format: the file holds what standard
// output would, written whole or not at all. A target that cannot be written
// leaves no file, one line on stderr and exit status 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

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

}  // namespace
