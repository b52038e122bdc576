// The command line and the settings, in the program's own process: what each
// option accepts and refuses (with the exact line), settings files, and runs
// with settings other than the defaults, checked against independent values.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QTemporaryDir>
#include <cmath>

#include "cli/command_line.h"
#include "core/fit/search_run.h"
#include "core/lab/variant.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/shown_text.h"

namespace {

CommandLine Parse(std::initializer_list<const char*> args) {
    QStringList arguments{QStringLiteral("extremum")};
    for (const char* a : args) {
        arguments << QString::fromUtf8(a);
    }
    return ParseCommandLine(arguments);
}

TEST(CommandLineTest, RefusedValuesNameTheOptionAndItsRange) {
    struct Case {
        std::initializer_list<const char*> args;
        const char* line;
    };
    const Case cases[] = {
        {{"--samples", "0"},
         "extremum: --samples: a whole number from 3 to 10000 (a pass needs at least 3 samples "
         "for 3 coefficients), not '0'"},
        {{"--samples", "2.5"},
         "extremum: --samples: a whole number from 3 to 10000 (a pass needs at least 3 samples "
         "for 3 coefficients), not '2.5'"},
        {{"--probe", "0,6"},
         "extremum: --probe: a number from -1000000 to 1000000, not '0,6'"},  // read with '.'
        {{"--probe", "1E7"}, "extremum: --probe: a number from -1000000 to 1000000, not '1E7'"},
        {{"--start-x", "nan"}, "extremum: --start-x: a number from -1000000 to 1000000, not 'nan'"},
        {{"--time-step", "0"}, "extremum: --time-step: a number above 0, up to 1000000, not '0'"},
        {{"--pause-ms", "-1"}, "extremum: --pause-ms: a whole number from 0 to 10000, not '-1'"},
        {{"--pace-ms", "5001"}, "extremum: --pace-ms: a whole number from 0 to 5000, not '5001'"},
        {{"--scale", "99"}, "extremum: --scale: a whole number from 100 to 300, not '99'"},
        {{"--scale", "+150"}, "extremum: --scale: a whole number from 100 to 300, not '+150'"},
        {{"--plant", "1,2"},
         "extremum: --plant: three numbers A,B,C, each from -1000000 to 1000000, not '1,2'"},
        {{"--lag", "0,1,1,1"},
         "extremum: --lag: four numbers D3,D2,D1,D0, each from -1000000 to 1000000, D3 not 0, "
         "or off, not '0,1,1,1'"},
        {{"--format", "xml", "--run"},
         "extremum: --format: text, csv, json, html or pdf, not 'xml'"},
        {{"--messages"}, "extremum: --messages, --format and --output go with --run or --key"},
        {{"--output", "r.pdf"},
         "extremum: --messages, --format and --output go with --run or --key"},
        {{"--run", "--output", ""}, "extremum: --output: a file name, not ''"},
        {{"--run", "--format", "pdf", "--overlays", "parabolas,bogus"},
         "extremum: --overlays: parabolas, characteristic, residuals, previous, optimum or all, "
         "separated by commas, not 'bogus'"},
        {{"--run", "--format", "html", "--overlays", "parabola"},
         "extremum: --overlays: parabolas, characteristic, residuals, previous, optimum or all, "
         "separated by commas, not 'parabola'"},
        {{"--run", "--format", "html", "--overlays", ""},
         "extremum: --overlays: parabolas, characteristic, residuals, previous, optimum or all, "
         "separated by commas, not ''"},
        {{"--run", "--format", "json", "--overlays", "all"},
         "extremum: --overlays goes with --run --format html or pdf"},
        {{"--run", "--overlays", "all"},
         "extremum: --overlays goes with --run --format html or pdf"},
        {{"--format", "pdf", "--overlays", "all"},
         "extremum: --overlays goes with --run --format html or pdf"},
        {{"--run", "--format", "pdf", "--method", "perturbation", "--overlays", "optimum"},
         "extremum: --overlays draws on the fit method's charts, not --method perturbation"},
        {{"--language", "de"}, "extremum: --language: ru or en, not 'de'"},
        {{"--bogus"}, "extremum: Unknown option 'bogus'."},
        {{"--probe"}, "extremum: Missing value after '--probe'."},
        {{"--run", "extra"}, "extremum: unexpected argument 'extra'"},
        {{"--time-limit", "100000"},
         "extremum: the run would take more than 100000 samples; shorten --time-limit, or "
         "lengthen --time-step or shorten --samples"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = Parse(c.args);
        EXPECT_EQ(cl.action, CommandLine::Action::Error) << c.line;
        EXPECT_EQ(cl.text.toStdString(), c.line);
    }
}

// An option's value is the whole text of a number in C's form, and every value
// given is checked. One row per way a value used to slip through.
TEST(CommandLineTest, ValuesAreReadStrictly) {
    const std::string probe = "extremum: --probe: a number from -1000000 to 1000000, not '";
    const std::string samples =
        "extremum: --samples: a whole number from 3 to 10000 (a pass needs at least 3 samples for "
        "3 coefficients), not '";
    const std::string lag =
        "extremum: --lag: four numbers D3,D2,D1,D0, each from -1000000 to 1000000, D3 not 0, or "
        "off, not '";
    const std::string plant =
        "extremum: --plant: three numbers A,B,C, each from -1000000 to 1000000, not '";
    struct Refused {
        std::initializer_list<const char*> args;
        std::string line;
    };
    const Refused refused[] = {
        // A number cut short before its exponent's digits, or no digits at all.
        {{"--probe", "1e"}, probe + "1e'"},
        {{"--probe", "1e+"}, probe + "1e+'"},
        {{"--probe", "1E-"}, probe + "1E-'"},
        {{"--probe", "5e-"}, probe + "5e-'"},
        {{"--probe", "1.e"}, probe + "1.e'"},
        {{"--probe", "1.5e"}, probe + "1.5e'"},
        {{"--probe", "."}, probe + ".'"},
        {{"--probe", ".e1"}, probe + ".e1'"},
        {{"--probe", ""}, probe + "'"},
        {{"--samples", "1e"}, samples + "1e'"},
        {{"--lag", "1e,.,.,."}, lag + "1e,.,.,.'"},
        {{"--plant", "1,2,3e"}, plant + "1,2,3e'"},
        // Not C's form: spaces, two signs, hexadecimal, infinities, NaN, a comma.
        {{"--probe", " 1"}, probe + " 1'"},
        {{"--probe", "1 "}, probe + "1 '"},
        {{"--probe", "+-1"}, probe + "+-1'"},
        {{"--probe", "0x10"}, probe + "0x10'"},
        {{"--probe", "inf"}, probe + "inf'"},
        {{"--probe", "-infinity"}, probe + "-infinity'"},
        {{"--probe", "nan"}, probe + "nan'"},
        {{"--lag", "off "}, lag + "off '"},
        // Not zero, yet zero as the run would hold it; beyond the extended range.
        {{"--probe", "1e-400"}, probe + "1e-400'"},
        {{"--probe", "2e-324"}, probe + "2e-324'"},
        {{"--plant", "1,2,-1e-400"}, plant + "1,2,-1e-400'"},
        {{"--lag", "1e-400,1,1,1"}, lag + "1e-400,1,1,1'"},
        {{"--probe", "1e5000"}, probe + "1e5000'"},
        {{"--threshold", "1e-5000"},
         "extremum: --threshold: a number from -1000000 to 1000000, not '1e-5000'"},
        // Fewer samples than the fit's coefficients.
        {{"--samples", "2"}, samples + "2'"},
        // A bad value that a later one replaces is still refused.
        {{"--probe", "nan", "--probe", "1"}, probe + "nan'"},
        {{"--probe", "1", "--probe", "1e"}, probe + "1e'"},
        {{"--run", "--format", "xml", "--format", "text"},
         "extremum: --format: text, csv, json, html or pdf, not 'xml'"},
    };
    for (const Refused& r : refused) {
        const CommandLine cl = Parse(r.args);
        EXPECT_EQ(cl.action, CommandLine::Action::Error) << r.line;
        EXPECT_EQ(cl.text.toStdString(), r.line);
    }

    struct Accepted {
        const char* option;
        const char* value;
        long double (*get)(const RunSettings&);
        long double expected;
    };
    const auto probeOf = [](const RunSettings& s) -> long double { return s.probe; };
    const auto samplesOf = [](const RunSettings& s) -> long double { return s.samplesPerPass; };
    const Accepted accepted[] = {
        {"--probe", "+.5e1", probeOf, 5},
        {"--probe", "1.", probeOf, 1},
        {"--probe", "-.5", probeOf, -0.5},
        {"--probe", "1E+2", probeOf, 100},
        {"--probe", "-0", probeOf, 0},
        {"--probe", "5e-324", probeOf, 0x1p-1074},  // the least double, not zero
        {"--samples", "3", samplesOf, 3},
        {"--samples", "1e1", samplesOf, 10},
        // Held at extended precision, where it is not zero.
        {"--threshold", "1e-400", [](const RunSettings& s) { return s.threshold; }, 1e-400L},
        {"--lag", "5e-324,0.75,1.5,1",
         [](const RunSettings& s) -> long double { return s.plant.d3; }, 0x1p-1074},
    };
    for (const Accepted& a : accepted) {
        const CommandLine cl = Parse({"--run", a.option, a.value});
        ASSERT_EQ(cl.action, CommandLine::Action::Run) << a.value << ": " << cl.text.toStdString();
        EXPECT_EQ(a.get(cl.settings), a.expected) << a.option << ' ' << a.value;
    }
}

// A value, an argument or a file name is quoted escaped and cut short, so that
// the refusing line stays one short line whatever was given.
TEST(CommandLineTest, QuotedTextsAreEscapedAndCutShort) {
    const std::string forty(40, 'x');
    const std::string long_ = std::string(1 << 20, 'x');
    const std::string longLag = "1," + long_;
    const std::string longOption = "--" + long_;
    struct Case {
        std::initializer_list<const char*> args;
        std::string line;
    };
    const Case cases[] = {
        {{"--probe", forty.c_str()},
         "extremum: --probe: a number from -1000000 to 1000000, not '" + forty + "'"},
        {{"--probe", long_.c_str()},
         "extremum: --probe: a number from -1000000 to 1000000, not '" + forty + "…'"},
        {{"--lag", longLag.c_str()},
         "extremum: --lag: four numbers D3,D2,D1,D0, each from -1000000 to 1000000, D3 not 0, or "
         "off, not '1," +
             std::string(38, 'x') + "…'"},
        {{"--probe", "1\n2"},
         "extremum: --probe: a number from -1000000 to 1000000, not '1\\x0a2'"},
        {{"--format", "j\tson", "--run"},
         "extremum: --format: text, csv, json, html or pdf, not 'j\\x09son'"},
        {{longOption.c_str()}, "extremum: Unknown option '" + forty + "…'."},
        {{"--run", long_.c_str()}, "extremum: unexpected argument '" + forty + "…'"},
        // A bidi override would turn the rest of the line around on the screen.
        {{"--probe", "1\u202e2\u2066"},
         "extremum: --probe: a number from -1000000 to 1000000, not '1\\u202e2\\u2066'"},
    };
    for (const Case& c : cases) {
        const std::string got = Parse(c.args).text.toStdString();
        EXPECT_EQ(got, c.line);
        EXPECT_LT(got.size(), 200u);
    }

    // A byte that is not UTF-8 is shown as \xNN and is one character of the
    // limit's forty only when the whole escape fits.
    RunSettings s;
    EXPECT_EQ(ApplySetting(s, QStringLiteral("probe"), ArgumentText("1\xff")).toStdString(),
              "--probe: a number from -1000000 to 1000000, not '1\\xff'");
    EXPECT_EQ(
        ApplySetting(s, QStringLiteral("probe"), ArgumentText(QByteArray(38, 'x') + "\xfe" + "yy"))
            .toStdString(),
        "--probe: a number from -1000000 to 1000000, not '" + std::string(38, 'x') + "…'");
}

// Arguments keep their bytes: text of valid UTF-8 is the UTF-8 text, other
// bytes come back as they were.
TEST(ShownTextTest, ArgumentsComeBackByteForByte) {
    const QByteArray cases[] = {
        "plain",
        "caf\xc3\xa9",
        "\xf0\x9f\x98\x80 4 bytes",
        "\xff",
        "\xc3",
        "\xc0\xaf",
        "\xed\xa0\x80",
        "\xe2\x82",
        "\xf4\x90\x80\x80",
        "a\xffz\xfe\xc3\xa9",
        "",
    };
    for (const QByteArray& bytes : cases) {
        EXPECT_EQ(ArgumentBytes(ArgumentText(bytes)), bytes) << bytes.toHex().toStdString();
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(ArgumentText(bytes), QString::fromUtf8(bytes)) << bytes.toStdString();
        }
    }
    EXPECT_EQ(ShownText(ArgumentText("a\xffz\xc3\xa9")), QStringLiteral("a\\xffzé"));
    // Characters count toward the limit, not UTF-16 units.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80").repeated(40);
    EXPECT_EQ(ShownText(emoji), emoji);
    EXPECT_EQ(ShownText(emoji + u'x'), emoji + u'…');
}

// A path in a message is escaped as a value is, and a long one loses its
// middle: its start says where it is, its end which file; an escape is kept
// whole on either side of the cut.
TEST(ShownTextTest, PathsKeepTheirEnds) {
    const QString folder = QStringLiteral("/home/student/") + QString(100, u'd');
    struct Case {
        QString path;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("report.txt"), QStringLiteral("report.txt")},
        {ArgumentText("a\nb\x1b\xff\xe2\x80\xae.txt"),
         QStringLiteral("a\\x0ab\\x1b\\xff\\u202e.txt")},
        // U+FEFF shows nothing, at a name's start (where it reads as a
        // byte-order mark) or inside it.
        {ArgumentText("/nonexistent/a\xef\xbb\xbf"
                      "b.txt"),
         QStringLiteral("/nonexistent/a\\ufeffb.txt")},
        {ArgumentText("\xef\xbb\xbf"
                      "report.txt"),
         QStringLiteral("\\ufeffreport.txt")},
        {QString(kShownPathLimit, u'p'), QString(kShownPathLimit, u'p')},
        {folder + QStringLiteral("/lab report.pdf"), QStringLiteral("/home/student/dddddd…") +
                                                         QString(44, u'd') +
                                                         QStringLiteral("/lab report.pdf")},
        {QString(100, u'x') + QStringLiteral("\n") + QString(58, u'y'),
         QString(20, u'x') + QStringLiteral("…") + QString(58, u'y')},
        {QString(100, u'x') + QStringLiteral("\n") + QString(55, u'y'),
         QString(20, u'x') + QStringLiteral("…\\x0a") + QString(55, u'y')},
    };
    for (const Case& c : cases) {
        const QString shown = ShownPath(c.path);
        EXPECT_EQ(shown.toStdString(), c.shown.toStdString());
        EXPECT_LE(shown.size(), kShownPathLimit);
    }
}

TEST(CommandLineTest, AcceptedValuesSetTheRun) {
    const CommandLine defaults = Parse({"--run"});
    ASSERT_EQ(defaults.action, CommandLine::Action::Run);
    EXPECT_FALSE(defaults.settings.messages);
    EXPECT_EQ(defaults.format, ReportFormat::Text);
    RunSettings expected;
    expected.messages = false;
    EXPECT_TRUE(defaults.settings == expected);
    EXPECT_EQ(defaults.settings.threshold, 0.015L);  // extended, not the double nearest 0.015
    EXPECT_EQ(defaults.scalePercent, 100);
    EXPECT_EQ(Parse({"--scale", "175"}).scalePercent, 175);

    const CommandLine cl = Parse({"--run",   "--messages",  "--format",  "json",      "--start-x",
                                  "1.25",    "--threshold", "-1000000",  "--lag",     "off",
                                  "--plant", "-2,4,0.5",    "--samples", "20",        "--time-step",
                                  "0.25",    "--pause-ms",  "0",         "-platform", "offscreen"});
    ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
    EXPECT_TRUE(cl.settings.messages);
    EXPECT_EQ(cl.format, ReportFormat::Json);
    EXPECT_EQ(cl.settings.startX, 1.25);
    EXPECT_EQ(cl.settings.threshold, -1000000.0L);
    EXPECT_FALSE(cl.settings.plant.lag);
    EXPECT_EQ(cl.settings.plant.a, -2.0);
    EXPECT_EQ(cl.settings.plant.c, 0.5);
    EXPECT_EQ(cl.settings.samplesPerPass, 20);
    EXPECT_EQ(cl.settings.timePerSample, 0.25);
    EXPECT_EQ(cl.settings.pauseMs, 0);
    EXPECT_EQ(cl.language, Language::Russian);

    // The report's format and file, and the language; the last value given wins.
    const CommandLine report = Parse(
        {"--run", "--format", "pdf", "--output", "a.pdf", "--language", "en", "--output", "b.pdf"});
    ASSERT_EQ(report.action, CommandLine::Action::Run) << report.text.toStdString();
    EXPECT_EQ(report.format, ReportFormat::Pdf);
    EXPECT_EQ(report.output, "b.pdf");
    EXPECT_EQ(report.language, Language::English);
    EXPECT_EQ(Parse({"--format", "html", "--run"}).format, ReportFormat::Html);

    // The overlays by name, in any order, "all" for every one; none without the option.
    using Overlays = std::array<bool, kReportOverlayCount>;
    EXPECT_EQ(report.overlays, Overlays{});
    const struct {
        std::initializer_list<const char*> args;
        Overlays on;  // parabolas, characteristic, residuals, previous, optimum
    } overlayCases[] = {
        {{"--overlays", "parabolas"}, {true, false, false, false, false}},
        {{"--overlays", "optimum,residuals"}, {false, false, true, false, true}},
        {{"--overlays", "characteristic", "--overlays", "previous"},
         {false, true, false, true, false}},
        {{"--overlays", "all"}, {true, true, true, true, true}},
        {{"--overlays", "residuals,all"}, {true, true, true, true, true}},
    };
    for (const auto& c : overlayCases) {
        QStringList arguments{"extremum", "--run", "--format", "pdf"};
        for (const char* a : c.args) {
            arguments << QString::fromUtf8(a);
        }
        const CommandLine overlays = ParseCommandLine(arguments);
        ASSERT_EQ(overlays.action, CommandLine::Action::Run) << overlays.text.toStdString();
        EXPECT_EQ(overlays.overlays, c.on) << arguments.join(u' ').toStdString();
    }
    EXPECT_EQ(Parse({"--language", "en"}).action, CommandLine::Action::Window);

    // Qt's own options go through to the window; help and version answer at once.
    EXPECT_EQ(Parse({"-platform", "offscreen", "-style", "Fusion"}).action,
              CommandLine::Action::Window);
    const CommandLine help = Parse({"--help"});
    EXPECT_EQ(help.action, CommandLine::Action::Help);
    EXPECT_TRUE(help.text.contains("--time-limit")) << help.text.toStdString();
    EXPECT_TRUE(help.text.contains("Exit status")) << help.text.toStdString();
    EXPECT_EQ(Parse({"--version"}).text, "extremum " EXTREMUM_VERSION "\n");
}

TEST(CommandLineTest, SettingsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto file = [&](const char* name, const QByteArray& json) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return f.fileName().toStdString();
    };
    const std::string good =
        file("good.json", R"({"probe": 1, "lag": "off", "plant": [-1, 2, 0.5], "messages": true,
                              "threshold": 0.015})");
    const CommandLine cl = Parse({"--run", "--settings", good.c_str(), "--probe", "2"});
    ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
    EXPECT_EQ(cl.settings.probe, 2.0);  // the command line wins over the file
    EXPECT_FALSE(cl.settings.plant.lag);
    EXPECT_EQ(cl.settings.plant.c, 0.5);
    EXPECT_TRUE(cl.settings.messages);
    EXPECT_EQ(cl.settings.threshold, 0.015L);  // a JSON number reads as its text would

    // The language from a file, unless the command line names one.
    const std::string english = file("english.json", R"({"language": "en"})");
    EXPECT_EQ(Parse({"--settings", english.c_str()}).language, Language::English);
    EXPECT_EQ(Parse({"--settings", english.c_str(), "--language", "ru"}).language,
              Language::Russian);

    struct Case {
        const char* name;
        QByteArray json;
        std::string line;
    };
    const Case bad[] = {
        {"zero.json", R"({"samples": 0})",
         "extremum: --settings: --samples: a whole number from 3 to 10000 (a pass needs at "
         "least 3 samples for 3 coefficients), not '0'"},
        {"unknown.json", R"({"speed": 1})", "extremum: --settings: unknown setting 'speed'"},
        {"language.json", R"({"language": "de"})",
         "extremum: --settings: --language: ru or en, not the string \"de\""},
        {"list.json", R"({"plant": [1, "x", 2]})",
         "extremum: --settings: --plant: three numbers A,B,C, each from -1000000 to 1000000, not "
         "an array holding the string \"x\""},
        {"large.json", R"({"probe": 1e7})",  // a number quoted as its shortest text
         "extremum: --settings: --probe: a number from -1000000 to 1000000, not '1e+07'"},
        {"switch.json", R"({"messages": 1})", "extremum: --settings: messages: true or false"},
        // A value of the wrong type is named by its type.
        {"array.json", "[1, 2, 3]",
         "extremum: --settings: the settings file is not a JSON object but an array"},
        {"string.json", R"({"probe": "1"})",
         "extremum: --settings: --probe: a number from -1000000 to 1000000, not the string "
         "\"1\""},
        {"whole.json", R"({"samples": "1e1"})",
         "extremum: --settings: --samples: a whole number from 3 to 10000 (a pass needs at least "
         "3 samples for 3 coefficients), not the string \"1e1\""},
        {"on.json", R"({"lag": "on"})",
         "extremum: --settings: --lag: four numbers D3,D2,D1,D0, each from -1000000 to 1000000, "
         "D3 not 0, or off, not the string \"on\""},
        {"null.json", R"({"time-step": null})",
         "extremum: --settings: --time-step: a number above 0, up to 1000000, not null"},
        {"wrapped.json", R"({"probe": [1]})",
         "extremum: --settings: --probe: a number from -1000000 to 1000000, not an array"},
        {"object.json", R"({"plant": {"a": 1}})",
         "extremum: --settings: --plant: three numbers A,B,C, each from -1000000 to 1000000, not "
         "an object"},
        {"bool.json", R"({"plant": [1, true, 2]})",
         "extremum: --settings: --plant: three numbers A,B,C, each from -1000000 to 1000000, not "
         "an array holding true"},
        // Zero as a double: refused, as on the command line (where it reads as "1e-400").
        {"tiny.json", R"({"probe": 1e-400})",
         "extremum: --settings: the settings file is not a JSON object: illegal number"},
        // Numbers as JSON writes them, and no others.
        {"leading.json", R"({"probe": .5})",
         "extremum: --settings: the settings file is not a JSON object: illegal number"},
        {"trailing.json", R"({"probe": 1.})",
         "extremum: --settings: the settings file is not a JSON object: illegal number"},
        {"exponent.json", R"({"plant": [1, 1.e5, 1]})",
         "extremum: --settings: the settings file is not a JSON object: illegal number"},
        {"negative.json", R"({"threshold": -.5})",
         "extremum: --settings: the settings file is not a JSON object: illegal number"},
        {"few.json", R"({"samples": 2})",
         "extremum: --settings: --samples: a whole number from 3 to 10000 (a pass needs at least "
         "3 samples for 3 coefficients), not '2'"},
        {"quoted.json", "{\"probe\": \"" + QByteArray(100, 'y') + "\"}",
         "extremum: --settings: --probe: a number from -1000000 to 1000000, not the string \"" +
             std::string(40, 'y') + "…\""},
    };
    for (const Case& c : bad) {
        const std::string path = file(c.name, c.json);
        EXPECT_EQ(Parse({"--run", "--settings", path.c_str()}).text.toStdString(), c.line);
    }
    // Every form of a JSON number still reads.
    const std::string strict = file("strict.json", R"({"probe": 0.5, "threshold": -5E-1})");
    const CommandLine read = Parse({"--run", "--settings", strict.c_str()});
    EXPECT_EQ(read.settings.probe, 0.5L) << read.text.toStdString();
    EXPECT_EQ(read.settings.threshold, -0.5L);
    const std::string notJson = file("broken.json", "{probe: 1");
    EXPECT_TRUE(
        Parse({"--settings", notJson.c_str()})
            .text.startsWith("extremum: --settings: the settings file is not a JSON object"));
    EXPECT_TRUE(
        Parse({"--settings", "/nonexistent/settings.json"})
            .text.startsWith("extremum: --settings: cannot read '/nonexistent/settings.json'"));
}

// Several settings files apply in the order given, the options over them all;
// a file is read to at most 1 MiB; a file name is opened as the bytes given.
TEST(CommandLineTest, SettingsFilesInOrderBoundedAndByTheirBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Written by the bytes of its name, as the program must open it.
    auto file = [&](const QByteArray& name, const QByteArray& json) {
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0) << path.toStdString();
        EXPECT_EQ(write(fd, json.constData(), json.size()), json.size());
        close(fd);
        return ArgumentText(path);
    };
    auto parse = [](const QStringList& args) {
        return ParseCommandLine(QStringList{QStringLiteral("extremum")} + args);
    };
    const QString settings = QStringLiteral("--settings");
    const QString first = file("first.json", R"({"probe": 1, "samples": 20})");
    const QString second = file("second.json", R"({"probe": 2, "fraction": 0.25})");
    const CommandLine both = parse({QStringLiteral("--run"), settings, first, settings, second});
    ASSERT_EQ(both.action, CommandLine::Action::Run) << both.text.toStdString();
    EXPECT_EQ(both.settings.probe, 2.0);  // the later file wins
    EXPECT_EQ(both.settings.samplesPerPass, 20);
    EXPECT_EQ(both.settings.fraction, 0.25);
    const CommandLine reversed = parse({QStringLiteral("--run"), settings, second, settings, first,
                                        QStringLiteral("--samples"), QStringLiteral("30")});
    EXPECT_EQ(reversed.settings.probe, 1.0);
    EXPECT_EQ(reversed.settings.samplesPerPass, 30);  // the option wins over every file
    // Each file is checked, also one that a later file overrides.
    const QString bad = file("bad.json", R"({"probe": "1"})");
    EXPECT_EQ(parse({settings, bad, settings, first}).action, CommandLine::Action::Error);

    // 1 MiB is the most a settings file holds; /dev/zero never ends.
    QByteArray exact = R"({"probe": 3})";
    exact.append(QByteArray(kMaxSettingsFileBytes - exact.size(), ' '));
    const CommandLine atLimit =
        parse({QStringLiteral("--run"), settings, file("exact.json", exact)});
    ASSERT_EQ(atLimit.action, CommandLine::Action::Run) << atLimit.text.toStdString();
    EXPECT_EQ(atLimit.settings.probe, 3.0);
    const QString over = file("over.json", exact + ' ');
    EXPECT_EQ(
        parse({settings, over}).text,
        QStringLiteral("extremum: --settings: '%1' is larger than 1 MiB").arg(ShownPath(over)));
    EXPECT_EQ(parse({settings, QStringLiteral("/dev/zero")}).text,
              "extremum: --settings: '/dev/zero' is larger than 1 MiB");
    EXPECT_EQ(parse({settings, dir.path()}).text,
              QStringLiteral("extremum: --settings: cannot read '%1': Is a directory")
                  .arg(ShownPath(dir.path())));

    // A name that is not UTF-8 opens as given and is quoted escaped.
    const QString latin1 = file("caf\xe9.json", R"({"probe": 4})");
    const CommandLine byBytes = parse({QStringLiteral("--run"), settings, latin1});
    unlink(ArgumentBytes(latin1).constData());  // a name QTemporaryDir cannot remove
    ASSERT_EQ(byBytes.action, CommandLine::Action::Run) << byBytes.text.toStdString();
    EXPECT_EQ(byBytes.settings.probe, 4.0);
    const QString missing = ArgumentText("/nonexistent/caf\xe9.json");
    EXPECT_EQ(parse({settings, missing}).text,
              "extremum: --settings: cannot read '/nonexistent/caf\\xe9.json': No such file or "
              "directory");
}

// ---- the settings' table ------------------------------------------------------

// Every setting away from its default, with the lag on or off.
RunSettings EverySettingChanged(bool lag) {
    RunSettings s;
    s.startX = -2.5;
    s.probe = 0.25;
    s.threshold = 0.0125L;  // extended; its text reads back to the same value
    s.fraction = 0.75;
    s.timePerSample = 0.125;
    s.timeLimit = 7.5;
    s.samplesPerPass = 12;
    s.pauseMs = 0;
    s.paceMs = 250;
    s.noise = 0.0625;
    s.seed = 12345;
    s.messages = !s.messages;
    // Without the lag its constants are not part of the settings: left as they are.
    s.plant = lag ? PlantSettings{-0.5, 3.0, -1.25, true, 2.0, 0.5, 1.5, 4.0}
                  : PlantSettings{-0.5, 3.0, -1.25, false};
    s.plant.drift = -0.375;
    s.plant.integration = Integration::Exact;
    s.method = SearchMethod::Perturbation;
    s.solver = Solver::Qr;
    s.perturbation = {0.25, 2.5, 0.125, 0.375, 0.75, -0.5, Extremum::Min};
    s.settleTolerance = 0.125;
    // The variant first: the settings above, given after it, change what it fixed.
    s.variant = 7;
    s.student = QStringLiteral("Иванов И. И.");
    s.group = QStringLiteral("АУ-21");
    return s;
}

// Doubles whose shortest text, read at extended precision and rounded to
// double again, lands a step away.
RunSettings TwiceRounded() {
    RunSettings s;
    s.startX = 59219.17073581769;
    s.probe = 437276.618504004;
    s.fraction = 1.706777165336792e-07;
    s.plant.a = -59219.17073581769;
    return s;
}

TEST(SettingsTableTest, DescriptionAndJsonGiveBackTheSameSettings) {
    const RunSettings cases[] = {RunSettings{}, EverySettingChanged(true),
                                 EverySettingChanged(false), TwiceRounded()};
    for (const RunSettings& s : cases) {
        QString described;
        for (const auto& [name, value] : DescribeSettings(s)) {
            described += QStringLiteral(" --%1 %2").arg(name, value);
        }
        // The description carries every setting with a value; the switch goes alone.
        RunSettings fromText;
        fromText.messages = s.messages;
        for (const auto& [name, value] : DescribeSettings(s)) {
            EXPECT_EQ(ApplySetting(fromText, name, value), "") << name.toStdString();
        }
        EXPECT_TRUE(fromText == s) << described.toStdString();

        const QByteArray json = QJsonDocument(SettingsToJson(s)).toJson();
        RunSettings fromJson;
        fromJson.messages = !s.messages;
        EXPECT_EQ(ApplySettingsJson(fromJson, json), "") << json.toStdString();
        EXPECT_TRUE(fromJson == s) << json.toStdString();
    }
}

// One row at a time: the option takes the value that the description writes,
// sets that setting alone, and is the one change the title would show; the
// help names it, the JSON has its key, and its range is the one enforced.
TEST(SettingsTableTest, EachRowDrivesHelpJsonAndParsing) {
    const RunSettings changed = EverySettingChanged(true);
    const std::vector<std::pair<QString, QString>> described = DescribeSettings(changed);
    const QString help = Parse({"--help"}).text;
    const QJsonObject json = SettingsToJson(RunSettings{});
    EXPECT_EQ(static_cast<size_t>(json.size()), SettingsTable().size());
    size_t valued = 0;
    for (const SettingRow& row : SettingsTable()) {
        const QString name = QLatin1String(row.name);
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(json.contains(name));
        if (row.kind == SettingKind::Switch) {
            EXPECT_FALSE(SettingNames().contains(name));
            continue;
        }
        ASSERT_LT(valued, described.size());
        EXPECT_EQ(described[valued].first, name);
        const QString value = described[valued++].second;
        EXPECT_TRUE(help.contains(QStringLiteral("--%1 <value>").arg(name)));

        const QByteArray option = QStringLiteral("--%1").arg(name).toUtf8();
        const QByteArray text = value.toUtf8();
        const CommandLine cl = Parse({"--run", option.constData(), text.constData()});
        ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
        RunSettings expected;
        expected.messages = kRunMessagesDefault;
        row.write(expected, row.read(changed));
        EXPECT_TRUE(cl.settings == expected);
        EXPECT_EQ(ChangedSettingRows(cl.settings), std::vector<const SettingRow*>{&row});

        // The row's maximum is accepted and just past it is refused, in each
        // number of a list.
        const QString max = NumberToText(row.max, NumberFormat{});
        const QString past = NumberToText(row.max + 1, NumberFormat{});
        QString atMax = max;
        QString pastMax = past;
        if (row.kind == SettingKind::Text) {  // the longest text, and one letter more
            atMax = QString(static_cast<qsizetype>(row.max), u'я');
            pastMax = atMax + u'я';
        } else if (row.kind == SettingKind::Choice) {  // the last word, and one that is none
            atMax = SettingChoiceWords(row).last();
            pastMax = atMax + u's';
        } else if (row.kind == SettingKind::Plant) {
            atMax = QStringLiteral("1,%1,0").arg(max);
            pastMax = QStringLiteral("1,%1,0").arg(past);
        } else if (row.kind == SettingKind::Lag) {
            atMax = QStringLiteral("1,0,%1,0").arg(max);
            pastMax = QStringLiteral("1,0,%1,0").arg(past);
        }
        RunSettings s;
        EXPECT_EQ(ApplySetting(s, name, atMax), "") << atMax.toStdString();
        EXPECT_TRUE(ApplySetting(s, name, pastMax).startsWith(QStringLiteral("--%1: ").arg(name)))
            << pastMax.toStdString();
    }
    EXPECT_EQ(valued, described.size());
}

// The perturbation method's settings: each refuses what is out of its range
// with the same line on the command line and in a settings file, and the
// words of --method and --seek (and the fit method's --solver) are the only
// ones they take.
TEST(SettingsTableTest, PerturbationSettingsRefuseOutOfRange) {
    struct Case {
        const char* name;
        const char* value;  // on the command line
        const char* json;   // the same in a settings file
        const char* line;   // the refusal, after "--NAME: "
    };
    const Case cases[] = {
        {"amplitude", "0", "0", "a number above 0, up to 1000000, not '0'"},
        {"amplitude", "-0.1", "-0.1", "a number above 0, up to 1000000, not '-0.1'"},
        {"frequency", "0", "0", "a number above 0, up to 10000, not '0'"},
        {"frequency", "10001", "10001", "a number above 0, up to 10000, not '10001'"},
        {"gain", "-1", "-1", "a number from 0 to 1000000, not '-1'"},
        {"gain", "1000001", "1000001", "a number from 0 to 1000000, not '1000001'"},
        {"highpass", "0", "0", "a number above 0, up to 10000, not '0'"},
        {"lowpass", "-0.5", "-0.5", "a number from 0 to 10000, not '-0.5'"},
        {"lowpass", "20000", "20000", "a number from 0 to 10000, not '20000'"},
        {"phase", "10.5", "10.5",
         "a number from -10 to 10 (more than a turn either way), not '10.5'"},
        {"phase", "-11", "-11", "a number from -10 to 10 (more than a turn either way), not '-11'"},
        {"settle-tolerance", "0", "0", "a number above 0, up to 1000000, not '0'"},
        {"method", "gradient", "\"gradient\"", "fit or perturbation, not 'gradient'"},
        {"method", "Fit", "\"Fit\"", "fit or perturbation, not 'Fit'"},
        {"seek", "maximum", "\"maximum\"", "max or min, not 'maximum'"},
        {"seek", "", "\"\"", "max or min, not ''"},
        {"solver", "lu", "\"lu\"", "jordan or qr, not 'lu'"},
        {"solver", "QR", "\"QR\"", "jordan or qr, not 'QR'"},
        {"integration", "Exact", "\"Exact\"", "euler or exact, not 'Exact'"},
        {"integration", "rk4", "\"rk4\"", "euler or exact, not 'rk4'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.value);
        const std::string line = std::string("--") + c.name + ": " + c.line;
        const QByteArray option = QByteArray("--") + c.name;
        const CommandLine cl = Parse({"--run", option.constData(), c.value});
        EXPECT_EQ(cl.action, CommandLine::Action::Error);
        EXPECT_EQ(cl.text.toStdString(), "extremum: " + line);
        RunSettings s;
        const QByteArray file = QByteArray("{\"") + c.name + "\": " + c.json + "}";
        EXPECT_EQ(ApplySettingsJson(s, file).toStdString(), line);
        EXPECT_TRUE(s == RunSettings{});
    }
    // A word's type is checked: a number is no word, a word no number.
    RunSettings s;
    EXPECT_EQ(ApplySettingsJson(s, R"({"method": 1})"),
              "--method: fit or perturbation, not the number 1");
    EXPECT_EQ(ApplySettingsJson(s, R"({"gain": "1"})"),
              "--gain: a number from 0 to 1000000, not the string \"1\"");
    // And the words taken, in both places.
    EXPECT_EQ(ApplySettingsJson(s, R"({"method": "perturbation", "seek": "min", "solver": "qr"})"),
              "");
    EXPECT_EQ(s.solver, Solver::Qr);
    EXPECT_EQ(s.method, SearchMethod::Perturbation);
    EXPECT_EQ(s.perturbation.seek, Extremum::Min);
    const CommandLine cl = Parse({"--run", "--method", "perturbation", "--seek", "min"});
    ASSERT_EQ(cl.action, CommandLine::Action::Run);
    EXPECT_EQ(cl.settings.method, SearchMethod::Perturbation);
    EXPECT_EQ(cl.settings.perturbation.seek, Extremum::Min);
    EXPECT_EQ(ApplySettingsJson(s, R"({"integration": "exact"})"), "");
    EXPECT_EQ(s.plant.integration, Integration::Exact);
    const CommandLine exact = Parse({"--run", "--integration", "exact"});
    ASSERT_EQ(exact.action, CommandLine::Action::Run);
    EXPECT_EQ(exact.settings.plant.integration, Integration::Exact);
    EXPECT_EQ(Parse({"--method", "perturbation", "--sweep", "probe=0.5,0.6"}).text,
              "extremum: --sweep runs the fit method, not --method perturbation");
    EXPECT_EQ(Parse({"--method", "perturbation", "--run", "--time-limit", "50000"}).text,
              "extremum: the run would take more than 100000 samples; shorten --time-limit or "
              "lengthen --time-step");
}

// A default run of the fit method lists the settings it listed before the
// perturbation method came; a perturbation run lists its own and leaves out
// the fit method's, unless they were changed.
TEST(SettingsTableTest, ReportsListTheSettingsOfTheirMethod) {
    QStringList fit;
    for (const auto& [name, value] : DescribeSettings(RunSettings{})) {
        fit << name;
    }
    EXPECT_EQ(fit, QStringList({"start-x", "probe", "threshold", "fraction", "time-step",
                                "time-limit", "samples", "pause-ms", "pace-ms", "plant", "lag",
                                "drift", "noise", "seed"}));
    EXPECT_EQ(ReportedSettingsToJson(RunSettings{}).keys(),
              QStringList({"drift", "fraction", "lag", "messages", "noise", "pace-ms", "pause-ms",
                           "plant", "probe", "samples", "seed", "start-x", "threshold",
                           "time-limit", "time-step"}));
    RunSettings changed;
    changed.perturbation.gain = 2.0;
    EXPECT_EQ(DescribeSettings(changed).back(), std::make_pair(QString("gain"), QString("2")));

    RunSettings p;
    p.method = SearchMethod::Perturbation;
    p.messages = false;
    p.probe = 0.25;
    QStringList perturbation;
    for (const auto& [name, value] : DescribeSettings(p)) {
        perturbation << name + u' ' + value;
    }
    EXPECT_EQ(
        perturbation,
        QStringList({"start-x 0.5", "probe 0.25", "time-step 0.5", "time-limit 5", "pace-ms 0",
                     "plant -1,2,1", "lag 0.125,0.75,1.5,1", "drift 0", "noise 0", "seed 1",
                     "method perturbation", "amplitude 0.1", "frequency 1", "gain 0.5",
                     "highpass 0.2", "lowpass 0", "phase 1", "seek max"}));
}

// The switch С сообщениями starts checked in the window and off for --run.
// A setting after --variant changes what the variant fixed; --variant after a
// setting (an option before it, or a settings file, which options follow)
// fixes it again. A setting the variant does not fix stays either way.
TEST(CommandLineTest, VariantAndLaterSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("noisy.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"noise": 0.5, "samples": 12})");
    f.close();
    const std::string noisy = f.fileName().toStdString();
    struct Case {
        std::vector<const char*> args;
        double noise;
        int samples;
        const char* changed;  // the settings changed after the variant
    };
    const Case cases[] = {
        {{"--variant", "7", "--noise", "0.5"}, 0.5, 10, "noise"},
        {{"--noise", "0.5", "--variant", "7"}, 0.0625, 10, ""},
        {{"--settings", noisy.c_str(), "--variant", "7"}, 0.0625, 12, "samples"},
        {{"--variant", "7", "--settings", noisy.c_str()}, 0.0625, 12, "samples"},
        {{"--variant", "7", "--noise", "0.5", "--variant", "7"}, 0.0625, 10, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args{"extremum", "--run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        QStringList arguments;
        for (const char* a : args) {
            arguments << QString::fromUtf8(a);
        }
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CommandLine cl = ParseCommandLine(arguments);
        ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
        EXPECT_EQ(cl.settings.variant, 7);
        EXPECT_EQ(cl.settings.plant.a, -3.5);  // the variant's plant in every case
        EXPECT_EQ(cl.settings.noise, c.noise);
        EXPECT_EQ(cl.settings.samplesPerPass, c.samples);
        QStringList changed;
        for (const SettingRow* row : ChangedAfterVariant(cl.settings)) {
            changed << QLatin1String(row->name);
        }
        EXPECT_EQ(changed.join(u','), QLatin1String(c.changed));
    }
}

TEST(SettingsTableTest, MessagesDefaults) {
    EXPECT_TRUE(RunSettings{}.messages);
    EXPECT_EQ(RunSettings{}.messages, kWindowMessagesDefault);
    EXPECT_FALSE(Parse({"--run"}).settings.messages);
    EXPECT_EQ(Parse({"--run"}).settings.messages, kRunMessagesDefault);
    EXPECT_TRUE(Parse({"--run", "--messages"}).settings.messages);
}

RunRecord RunWith(std::initializer_list<const char*> args) {
    const CommandLine cl = Parse(args);
    EXPECT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
    SampleTable table(cl.settings.samplesPerPass);
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink sink;
    return RunSearch(cl.settings, table, sink);
}

// Without the lag q is u itself: one pass of six samples from x = 0 with the step
// 0.8 samples the parabola at x = 0.4 k, and the fit gives back its coefficients.
TEST(SettingsRunTest, NoLagOnePassRecoversTheParabola) {
    SetDecimalSeparator(u'.');
    const RunRecord record = RunWith({"--run", "--lag", "off", "--start-x", "0", "--probe", "0.8",
                                      "--time-limit", "0", "--samples", "6", "--plant", "-1,2,1"});
    ASSERT_EQ(record.passes.size(), 1u);
    EXPECT_FALSE(record.EndedByError());
    const std::vector<Sample>& s = record.passes[0].samples;
    ASSERT_EQ(s.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        const double x = s[k - 1].x;
        EXPECT_NEAR(x, 0.4 * k, 1e-15) << k;
        EXPECT_NEAR(s[k - 1].q, -x * x + 2 * x + 1, 1e-15) << k;
        EXPECT_EQ(s[k - 1].t, 0.5 * (k - 1));
    }
    EXPECT_EQ(s[4].xText, "2");
    EXPECT_EQ(s[4].qText, "1");
    const PassFit& fit = record.passes[0].fit;
    ASSERT_TRUE(fit.model);
    EXPECT_NEAR(*fit.model->q0, 1.0, 1e-12);
    EXPECT_NEAR(fit.model->q1, 2.0, 1e-12);
    EXPECT_NEAR(fit.model->q2, -1.0, 1e-12);
    EXPECT_NEAR(fit.model->xStar, 1.0, 1e-12);
    EXPECT_EQ(fit.Matr_M(1, 1), 6.0);
    EXPECT_NEAR(fit.Matr_M(1, 2), 0.4 * 21, 1e-13);  // sum of x
}

// A negative threshold lets x move back toward an estimate below it, and a
// pass that covers 0.6 of the way (20 samples of fraction 0.03) keeps
// sampling both sides of the top: the estimates settle at the plant's maximum.
TEST(SettingsRunTest, MovingBackConverges) {
    const RunRecord record = RunWith({"--run", "--threshold", "-1000000", "--fraction", "0.03",
                                      "--probe", "1", "--samples", "20", "--time-limit", "60"});
    EXPECT_FALSE(record.EndedByError()) << record.ending.toStdString();
    ASSERT_GE(record.passes.size(), 5u);
    for (size_t p = record.passes.size() - 3; p < record.passes.size(); ++p) {
        ASSERT_TRUE(record.passes[p].fit.model) << p;
        EXPECT_NEAR(record.passes[p].fit.model->xStar, 1.0, 0.02) << "pass " << p + 1;
    }
    // x went down as well as up.
    bool movedBack = false;
    for (const PassRecord& pass : record.passes) {
        movedBack = movedBack || pass.samples.back().x < pass.samples.front().x;
    }
    EXPECT_TRUE(movedBack);
}

// --check takes every file it is given, with the arguments a shell's glob
// leaves after the options; the class list and the sheet's format go with it.
TEST(CommandLineTest, CheckTakesAClassOfFiles) {
    const CommandLine many =
        Parse({"--check", "a.html", "--check", "b.json", "c.pdf", "--roster", "r.csv"});
    ASSERT_EQ(many.action, CommandLine::Action::Check) << many.text.toStdString();
    EXPECT_EQ(many.checks, (QStringList{"a.html", "b.json", "c.pdf"}));
    EXPECT_EQ(many.roster, QStringLiteral("r.csv"));
    EXPECT_EQ(Parse({"--check", "a.html", "--format", "pdf"}).format, ReportFormat::Pdf);
    struct Refused {
        std::initializer_list<const char*> args;
        const char* said;
    };
    const Refused refused[] = {
        {{"--run", "--roster", "r.csv"}, "--roster goes with --check"},
        {{"--check", "a.html", "--format", "json"}, "not json"},
        {{"--check", "a.html", "--probe", "0.7"}, "--check takes the settings from the protocol"},
        {{"--run", "a.html"}, "unexpected argument 'a.html'"},
    };
    for (const auto& [args, said] : refused) {
        const CommandLine cl = Parse(args);
        EXPECT_EQ(cl.action, CommandLine::Action::Error) << said;
        EXPECT_TRUE(cl.text.contains(QString::fromUtf8(said))) << cl.text.toStdString();
    }
}

}  // namespace
