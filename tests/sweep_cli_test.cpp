// The real program's --sweep, started as a user would, without a display: each
// row of a series against the single --run it repeats, with one thread and
// two; the refusals, before any run; the printed report with its plot.
//   sweep_cli_tests PROGRAM
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "tests/run_program.h"
#include "tests/test_arguments.h"

// Starts the program named by the first test argument with sweep options and checks what comes
// back: exit status, standard output and standard error. Start runs it and JsonOf parses its JSON,
// so a sweep's rows can be set beside separate single runs with the same settings. Most figures
// have to match exactly, while the search loss is worked out again from the single run's samples
// and compared within a tolerance. The tests share no state, and the files they need lie in
// temporary directories of their own.
const char* const kTestUsage = "PROGRAM";

namespace {

// The entries of env are NAME=VALUE strings, such as LC_ALL=de_DE.UTF-8. The program's path comes
// from the test's own command line in the local 8-bit encoding, hence the conversion.
ProgramResult Start(const QStringList& args, const QStringList& env = {}) {
    return RunProgram(QString::fromLocal8Bit(TestArguments()[0].c_str()), args, env);
}

// Output that is not a JSON object is recorded as a failure, with the parse error and the
// program's stderr, but does not stop the test. The caller then gets an empty object, so a size
// check must come before any indexing into its arrays.
QJsonObject JsonOf(const ProgramResult& r) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    EXPECT_TRUE(doc.isObject()) << error.errorString().toStdString() << r.err.toStdString();
    return doc.object();
}

// The search loss worked out here from the samples the single run reports, for
// u = A x^2 + B x + C drifting at v: |A| (x - x_opt(t))^2 per sample, times tau.
double LossOfSamples(const QJsonObject& single) {
    const QJsonObject settings = single[QStringLiteral("settings")].toObject();
    const QJsonArray plant = settings[QStringLiteral("plant")].toArray();
    const long double a = plant[0].toDouble();
    const long double b = plant[1].toDouble();
    const long double v = settings[QStringLiteral("drift")].toDouble();
    const long double tau = settings[QStringLiteral("time-step")].toDouble();
    long double loss = 0.0L;
    for (const QJsonValue pass : single[QStringLiteral("passes")].toArray()) {
        for (const QJsonValue s : pass[QStringLiteral("samples")].toArray()) {
            // The vertex of the parabola, -B / 2A, moved by v for each unit of time. With A = -1,
            // B = 2 and v = 0.3 the top is at 1 for t = 0 and at 1.3 for t = 1. A must not be zero
            // here.
            const long double top = -b / (2 * a) + v * s[QStringLiteral("t")].toDouble();
            const long double d = s[QStringLiteral("x")].toDouble() - top;
            // The absolute value makes the loss positive for a minimum as well as for a maximum.
            loss += std::fabs(a) * d * d * tau;
        }
    }
    return static_cast<double>(loss);
}

// One sweep and the single runs it must equal. The texts stand in the order of the rows, one for
// each value the sweep produces.
struct Series {
    const char* why;
    QStringList base;  // the settings every run shares
    QString name;
    QString values;     // as --sweep takes them
    QStringList texts;  // each value as a single run is given it
};

TEST(SweepCommand, EachRowIsTheSingleRunItRepeats) {
    const QStringList converging{"--threshold", "-1000000", "--fraction",   "0.03", "--probe", "1",
                                 "--samples",   "20",       "--time-limit", "60"};
    // A range includes its end when a step lands on it: 0.1:0.5:0.2 gives 0.1, 0.3 and 0.5. A
    // falling range takes a negative step, so 0.3:0:-0.15 gives 0.3, 0.15 and 0. A comma list is
    // taken value by value.
    const Series cases[] = {
        {"every run ends in the division by zero",
         {},
         "fraction",
         "0.1:0.5:0.2",
         {"0.1", "0.3", "0.5"}},
        {"converging runs over noise seeds",
         converging + QStringList{"--noise", "0.01"},
         "seed",
         "1:4:1",
         {"1", "2", "3", "4"}},
        {"the time step changes the plant", {}, "time-step", "0.25,0.5,1", {"0.25", "0.5", "1"}},
        {"a drifting top, without the lag",
         converging + QStringList{"--lag", "off"},
         "drift",
         "0.3:0:-0.15",
         {"0.3", "0.15", "0"}},
    };
    for (const Series& c : cases) {
        // Declared inside the loop over series, so it starts empty for each one. Being empty marks
        // the round with one thread, whose output the round with two is held against.
        QByteArray firstOutput;
        for (const char* threads : {"1", "2"}) {
            const ProgramResult sweep =
                Start(c.base + QStringList{"--sweep", c.name + u'=' + c.values, "--threads",
                                           QLatin1String(threads), "--format", "json"});
            ASSERT_EQ(sweep.status, 0) << c.why << sweep.err.toStdString();
            // The same bytes for any number of threads.
            if (firstOutput.isEmpty()) {
                firstOutput = sweep.out;
            } else {
                EXPECT_EQ(sweep.out.toStdString(), firstOutput.toStdString()) << c.why;
            }
            const QJsonObject series = JsonOf(sweep);
            EXPECT_EQ(series[QStringLiteral("sweep")].toString(), c.name);
            const QJsonArray runs = series[QStringLiteral("runs")].toArray();
            // Has to stop the test on a mismatch, because the loop below uses the row's index in
            // the texts too.
            ASSERT_EQ(runs.size(), c.texts.size()) << c.why;
            for (qsizetype i = 0; i < runs.size(); ++i) {
                const std::string at = std::string(c.why) + ", " + c.texts[i].toStdString();
                const QJsonObject row = runs[i].toObject();
                // The same shared settings, with the swept one given as an ordinary option, for
                // example --fraction 0.3.
                const QJsonObject single =
                    JsonOf(Start(c.base + QStringList{"--run", "--format", "json",
                                                      QStringLiteral("--") + c.name, c.texts[i]}));
                const QJsonArray passes = single[QStringLiteral("passes")].toArray();
                // Exact equality on purpose: a series that added its steps in doubles would give
                // 0.1 + 0.2 = 0.30000000000000004 and fail against 0.3.
                EXPECT_EQ(row[QStringLiteral("value")].toDouble(), c.texts[i].toDouble()) << at;
                EXPECT_EQ(row[QStringLiteral("passes")].toInt(), passes.size()) << at;
                EXPECT_EQ(row[QStringLiteral("ending")], single[QStringLiteral("ending")]) << at;
                // The last pass whose fit got as far as x*.
                QJsonObject fit;
                // Later passes overwrite earlier ones, and a pass without stats leaves the fit
                // alone. In a run of two passes whose second ends in the division by zero, the
                // first pass's fit is the one compared.
                for (const QJsonValue pass : passes) {
                    if (pass[QStringLiteral("fit")][QStringLiteral("stats")].isObject()) {
                        fit = pass[QStringLiteral("fit")].toObject();
                    }
                }
                ASSERT_FALSE(fit.isEmpty()) << at;
                // x* as the window's X* shows it, the rest bit for bit.
                EXPECT_EQ(NumberToText(row[QStringLiteral("x_star")].toDouble(), NumberFormat{}),
                          fit[QStringLiteral("edits")][3].toString())
                    << at;
                EXPECT_EQ(row[QStringLiteral("x_star_se")],
                          fit[QStringLiteral("stats")][QStringLiteral("x_star_se")])
                    << at;
                EXPECT_EQ(row[QStringLiteral("tracking_error")],
                          fit[QStringLiteral("tracking_error")])
                    << at;
                const double loss = row[QStringLiteral("search_loss")].toDouble();
                const double want = LossOfSamples(single);
                // The sum here is made in long double, so the last bits may differ from the
                // program's. The tolerance is relative above 1 and absolute below: 2.5e-10 for a
                // loss of 250, 1e-12 for a loss of 0.1.
                EXPECT_NEAR(loss, want, 1e-12 * std::max(1.0, std::fabs(want))) << at;
            }
        }
    }
}

TEST(SweepCommand, EveryFormatOneRowPerRun) {
    const QStringList sweep{"--sweep", "fraction=0.1,0.5"};
    const ProgramResult csv = Start(sweep + QStringList{"--format", "csv"});
    EXPECT_EQ(csv.status, 0);
    // Splitting at the line feed leaves the carriage return on each line, which is why the
    // expected texts below end in one.
    const QList<QByteArray> lines = csv.out.split('\n');
    ASSERT_EQ(lines.size(), 4);  // the header, two rows, nothing after the last line end
    EXPECT_EQ(lines[0],
              "value,passes,ending,x_star,x_star_se,tracking_error,search_loss,reliable\r");
    EXPECT_TRUE(lines[1].endsWith(",true\r")) << lines[1].data();
    // The empty field after the pass count is the ending: this run did not end in an error. The
    // check is on a prefix, so the last digits of x* and the figures after it are left open.
    EXPECT_TRUE(lines[1].startsWith("0.1,2,,0.893274399405365")) << lines[1].data();
    EXPECT_TRUE(lines[2].startsWith("0.5,2,Floating point division by zero.,1.5005882352940"))
        << lines[2].data();

    // The user's separator in the text; the time limit named as the ending.
    const ProgramResult text =
        Start({"--sweep", "time-limit=4,5", "--language", "en"}, {"LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(text.status, 0);
    const QString shown = QString::fromUtf8(text.out);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Series of runs over the setting time-limit\n")))
        << text.out.data();
    EXPECT_TRUE(shown.contains(u"1,50058823529409")) << text.out.data();
    EXPECT_TRUE(shown.contains(u"time limit")) << text.out.data();

    // Neither run names a language, and the HTML is expected in Russian. For the PDF the check
    // goes no further than its signature, the HTML being the one whose text can be searched.
    for (const char* format : {"html", "pdf"}) {
        const ProgramResult printed = Start({"--sweep", "seed=1:3:1", "--noise", "0.05", "--format",
                                             QLatin1String(format), "--sweep-plot", "search_loss"});
        EXPECT_EQ(printed.status, 0) << format << printed.err.toStdString();
        // Printing and drawing the plot must succeed without a word on stderr, even though there
        // is no display.
        EXPECT_TRUE(printed.err.isEmpty()) << printed.err.toStdString();
        if (QLatin1String(format) == QLatin1String("pdf")) {
            EXPECT_TRUE(printed.out.startsWith("%PDF-")) << format;
        } else {
            const QString html = QString::fromUtf8(printed.out);
            EXPECT_TRUE(html.contains(u"Серия прогонов по настройке seed"));
            EXPECT_TRUE(html.contains(u"Разброс x*"));
            EXPECT_TRUE(html.contains(u"Потери на поиск в зависимости от seed"));
            // The plot is embedded in the page as PNG data, so the report needs no second file.
            EXPECT_TRUE(html.contains(u"data:image/png;base64,"));
        }
    }
}

// The other settings, from options or a file, hold for every run wherever they
// stand; the swept setting's own value is the rows'.
TEST(SweepCommand, SharedSettingsWhereverGiven) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("noise.json"));
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file carries a seed of its own, which the sweep has to replace in each run.
    file.write(R"({"noise": 0.05, "seed": 9})");
    // Closing writes the buffered text out; the program started below reads the file from disk.
    file.close();
    const ProgramResult before =
        Start({"--noise", "0.05", "--seed", "9", "--sweep", "seed=1,2", "--format", "csv"});
    // No seed is given here at all, so equal output shows that the 9 in the other two calls leaves
    // no trace.
    const ProgramResult after =
        Start({"--sweep", "seed=1,2", "--format", "csv", "--noise", "0.05"});
    const ProgramResult fromFile =
        Start({"--settings", settings, "--sweep", "seed=1,2", "--format", "csv"});
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(after.out.toStdString(), before.out.toStdString());
    EXPECT_EQ(fromFile.out.toStdString(), before.out.toStdString());
    // With the noise from the options or the file, the two seeds give two runs.
    const QList<QByteArray> rows = before.out.split('\n');
    ASSERT_EQ(rows.size(), 4);
    // Cuts off the leading "1," and "2,". With the swept value left in, the rows would differ even
    // if the noise had been lost.
    EXPECT_NE(rows[1].mid(2), rows[2].mid(2));
}

TEST(SweepCommand, RefusedBeforeAnyRun) {
    struct Case {
        QStringList args;
        // Without the line end, which the comparison adds. The whole of stderr must be this one
        // line.
        const char* line;  // stderr, in Russian unless --language en says otherwise
    };
    // A bad value anywhere refuses the whole series: in 0.1,2e6 the first value is fine, and the
    // message quotes the second as it was typed. The range 1:1001:1 makes 1001 runs, one over the
    // limit.
    const Case cases[] = {
        {{"--sweep", "nonsense=1,2"},
         "extremum: --sweep: имя настройки-числа (start-x, probe, threshold, fraction, "
         "time-step, time-limit, samples, pause-ms, pace-ms, drift, noise, seed), а не "
         "'nonsense'"},
        {{"--sweep", "lag=1"},
         "extremum: --sweep: имя настройки-числа (start-x, probe, threshold, fraction, "
         "time-step, time-limit, samples, pause-ms, pace-ms, drift, noise, seed), а не 'lag'"},
        {{"--sweep", "fraction=0.1,2e6"},
         "extremum: --sweep: --fraction: число от -1000000 до 1000000, а не '2e6'"},
        {{"--sweep", "fraction=0.1:1:0"},
         "extremum: --sweep: ШАГ: число, отличное от нуля, а не '0'"},
        {{"--sweep", "fraction=1:0.1:0.1"},
         "extremum: --sweep: ШАГ: число, ведущее от 1 к 0.1, а не '0.1'"},
        {{"--sweep", "seed=1:1001:1"}, "extremum: --sweep: не более 1000 прогонов"},
        {{"--sweep", "seed=1:1001:1", "--language", "en"},
         "extremum: --sweep: at most 1000 runs, not more"},
        {{"--sweep", "seed=1,2", "--threads", "0"},
         "extremum: --threads: целое число от 1 до 256, а не '0'"},
        {{"--sweep", "seed=1,2", "--sweep-plot", "q"},
         "extremum: --sweep-plot: passes, x_star, x_star_se, tracking_error или search_loss, "
         "а не 'q'"},
        {{"--sweep-plot", "x_star"}, "extremum: --sweep-plot и --threads — только с --sweep"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("series.csv"));
    for (const Case& c : cases) {
        // All cases name the same report path. That works because none of them may create the
        // file, which is checked after each.
        const ProgramResult r = Start(c.args + QStringList{"--output", report});
        const std::string at = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.status, 2) << at;
        EXPECT_EQ(QString::fromUtf8(r.err).toStdString(), std::string(c.line) + '\n') << at;
        EXPECT_TRUE(r.out.isEmpty()) << at;
        EXPECT_FALSE(QFile::exists(report)) << at;
    }
}

}  // namespace
