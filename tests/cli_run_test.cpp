// The real program's `--run`, started as a user would, without a display: the
// default run in each format against the files the tests hold, exit statuses,
// and the decimal separator of the user's locale.
//   cli_run_tests PROGRAM GOLDEN_DIR
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/run_program.h"

namespace {

QString g_program;
QString g_golden;

using Result = ProgramResult;

Result RunProgram(const QStringList& args, const QStringList& env = {}) {
    return ::RunProgram(g_program, args, env);
}

QByteArray Golden(const char* name) {
    QFile f(g_golden + u'/' + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(RunCommand, DefaultRunInEachFormat) {
    const Result text = RunProgram({QStringLiteral("--run")});
    EXPECT_EQ(text.status, 3);  // the run ends with its arithmetic fault
    EXPECT_EQ(text.out.toStdString(), Golden("default_run.txt").toStdString());
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();

    const Result csv =
        RunProgram({QStringLiteral("--run"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(csv.status, 3);
    EXPECT_EQ(csv.out.toStdString(), Golden("default_run.csv").toStdString());

    const Result json = RunProgram({QStringLiteral("--run"), QStringLiteral("--messages"),
                                    QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.status, 3);
    const QJsonDocument got = QJsonDocument::fromJson(json.out);
    const QJsonDocument want = QJsonDocument::fromJson(Golden("default_run_messages.json"));
    ASSERT_TRUE(got.isObject()) << json.out.toStdString();
    ASSERT_TRUE(want.isObject());
    EXPECT_EQ(got, want);  // the parsed values, not the bytes
    const QJsonArray boxes = got[QStringLiteral("boxes")].toArray();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1][QStringLiteral("text")].toString(), "См. результат Matr_M*Obrat_M");
    EXPECT_EQ(got[QStringLiteral("ending")].toString(), "Floating point division by zero.");
    // Numbers read back to the same double: the first pass's last q.
    const QJsonValue q =
        got[QStringLiteral("passes")][0][QStringLiteral("samples")][8][QStringLiteral("q")];
    EXPECT_EQ(q.toDouble(), -0.5599999999999987);
}

TEST(RunCommand, ExitStatuses) {
    struct Case {
        QStringList args;
        int status;
        bool output;  // something on stdout
    };
    const Case cases[] = {
        {{"--run", "--time-limit", "4"}, 0, true},  // one pass, then the time limit
        {{"--run"}, 3, true},
        {{"--run", "--samples", "0"}, 2, false},
        {{"--run", "--nonsense"}, 2, false},
        {{"--run", "--settings", "/nonexistent.json"}, 2, false},
        {{"--help"}, 0, true},
        {{"--version"}, 0, true},
    };
    for (const Case& c : cases) {
        const Result r = RunProgram(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_EQ(!r.out.isEmpty(), c.output) << c.args.join(u' ').toStdString();
        if (c.status == 2) {
            EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();  // one line
        }
    }
}

TEST(RunCommand, TextsFollowTheUsersSeparatorAndCsvQuotesThem) {
    const Result r =
        RunProgram({QStringLiteral("--run"), QStringLiteral("--format"), QStringLiteral("csv")},
                   {QStringLiteral("LC_ALL=de_DE.UTF-8")});
    EXPECT_EQ(r.status, 3);
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_GT(lines.size(), 2);
    // pass, t, x, q as numbers with '.', the cell texts with ',' and so quoted.
    EXPECT_EQ(lines[1].toStdString(), "1,0,0.8,1.75,\"1,75\",\"0,8\",\"0,64\"\r");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM GOLDEN_DIR\n", argv[0]);
        return 2;
    }
    g_program = QString::fromLocal8Bit(argv[1]);
    g_golden = QString::fromLocal8Bit(argv[2]);
    return RUN_ALL_TESTS();
}
