// The help: its pages in both languages, their links and pictures, the
// exercises (each settings file loads into the settings dialog and runs to the
// ending its page names), the numbers quoted against the program's own runs,
// and F1 and the window's menu, which open it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/fit_stats.h"
#include "core/sample_table.h"
#include "core/search_run.h"
#include "core/settings.h"
#include "core/translations.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "window/exercises_menu.h"
#include "window/help_window.h"
#include "window/main_form.h"
#include "window/settings_dialog.h"

namespace {

const QStringList kPages = {QStringLiteral("index.html"),       QStringLiteral("window.html"),
                            QStringLiteral("method.html"),      QStringLiteral("statistics.html"),
                            QStringLiteral("exercises.html"),   QStringLiteral("answers.html"),
                            QStringLiteral("command_line.html")};
const QStringList kLanguages = {QStringLiteral("ru"), QStringLiteral("en")};

QString ReadPage(const QString& language, const QString& page) {
    QFile file(HelpFolder() + u'/' + language + u'/' + page);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Every href and src of a page, in order.
QStringList Links(const QString& html) {
    QStringList links;
    static const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
        links << m.captured(1);
    }
    return links;
}

class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(HelpFolder().isEmpty()) << "no help pages in the build"; }
    void TearDown() override { InstallTranslations(Language::Russian); }
};

TEST_F(HelpTest, EveryPageOpensInBothLanguages) {
    for (const QString& language : kLanguages) {
        InstallTranslations(*LanguageByName(language));
        HelpWindow help([](const QString&) {}, nullptr);
        for (const QString& page : kPages) {
            SCOPED_TRACE((language + u'/' + page).toStdString());
            help.ShowPage(page);
            EXPECT_TRUE(help.Browser()->source().toLocalFile().endsWith(language + u'/' + page));
            const QString text = help.Browser()->document()->toPlainText();
            EXPECT_GT(text.size(), 200);
            const QString title = help.Browser()->documentTitle();
            EXPECT_FALSE(title.isEmpty());
            // Each page begins with its heading, after the way back to the
            // contents; below the contents the heading is the page's title.
            QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
            ASSERT_GE(lines.size(), 2);
            if (page != QStringLiteral("index.html")) {
                EXPECT_TRUE(lines[0].startsWith(language == QStringLiteral("ru")
                                                    ? QStringLiteral("Содержание")
                                                    : QStringLiteral("Contents")))
                    << lines[0].toStdString();
                EXPECT_EQ(lines[1].toStdString(), title.toStdString());
            }
        }
    }
}

// Every link leads to a file that exists, every picture loads, and every page
// is reachable from the contents of its language.
TEST_F(HelpTest, EveryLinkResolves) {
    for (const QString& language : kLanguages) {
        QStringList reached = {QStringLiteral("index.html")};
        for (const QString& page : kPages) {
            const QString html = ReadPage(language, page);
            ASSERT_FALSE(html.isEmpty()) << (language + u'/' + page).toStdString();
            const QDir here(HelpFolder() + u'/' + language);
            for (const QString& link : Links(html)) {
                SCOPED_TRACE(
                    (language + u'/' + page + QStringLiteral(" -> ") + link).toStdString());
                EXPECT_FALSE(link.contains(u':')) << "only files of the help itself";
                const QString target = here.absoluteFilePath(link);
                EXPECT_TRUE(QFileInfo(target).isFile());
                if (link.endsWith(QStringLiteral(".png"))) {
                    EXPECT_FALSE(QImage(target).isNull());
                }
                if (!link.contains(u'/')) {
                    reached << link;
                }
            }
        }
        for (const QString& page : kPages) {
            EXPECT_TRUE(reached.contains(page)) << (language + u'/' + page).toStdString();
        }
    }
}

TEST_F(HelpTest, NoCyrillicOnTheEnglishPages) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    for (const QString& page : kPages) {
        const QRegularExpressionMatch m = cyrillic.match(ReadPage(QStringLiteral("en"), page));
        EXPECT_FALSE(m.hasMatch()) << page.toStdString() << ": " << m.captured().toStdString();
    }
}

// An exercise: its settings file and the ending its page names.
struct Exercise {
    QString file;
    QString ending;  // "zero-divide" or "time-limit"
};

QList<Exercise> Exercises(const QString& language) {
    QList<Exercise> exercises;
    static const QRegularExpression exercise(QStringLiteral(
        R"re(href="\.\./exercises/([^"]+\.json)">[^<]*</a>\.\s*<span class="ending ([a-z-]+)">)re"));
    for (const QRegularExpressionMatch& m :
         exercise.globalMatch(ReadPage(language, QStringLiteral("exercises.html")))) {
        exercises.append({m.captured(1), m.captured(2)});
    }
    return exercises;
}

TEST_F(HelpTest, EveryExerciseLoadsIntoTheDialogAndEndsAsItsPageSays) {
    const QList<Exercise> exercises = Exercises(QStringLiteral("ru"));
    ASSERT_GE(exercises.size(), 6);
    const QList<Exercise> english = Exercises(QStringLiteral("en"));
    ASSERT_EQ(english.size(), exercises.size());
    QStringList files;
    for (int i = 0; i < exercises.size(); ++i) {
        const Exercise& e = exercises[i];
        SCOPED_TRACE(e.file.toStdString());
        EXPECT_EQ(english[i].file, e.file);
        EXPECT_EQ(english[i].ending, e.ending);
        files << e.file;

        SettingsDialog dialog{RunSettings{}};
        ASSERT_TRUE(dialog.LoadFile(HelpFolder() + QStringLiteral("/exercises/") + e.file));
        ASSERT_TRUE(dialog.Acceptable());
        EXPECT_NE(dialog.Settings(), RunSettings{});

        SampleTable table(dialog.Settings().samplesPerPass);
        InitSampleTable(table);
        FillUnitColumn(table);
        SilentSink sink;
        const RunRecord record = RunSearch(dialog.Settings(), table, sink);
        if (e.ending == QStringLiteral("zero-divide")) {
            EXPECT_EQ(record.ending.toStdString(), "Floating point division by zero");
        } else {
            EXPECT_EQ(e.ending, QStringLiteral("time-limit"));
            EXPECT_FALSE(record.EndedByError()) << record.ending.toStdString();
        }
    }
    // No settings file lies in the folder without its exercise.
    const QStringList present = QDir(HelpFolder() + QStringLiteral("/exercises"))
                                    .entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString& file : present) {
        EXPECT_TRUE(files.contains(file)) << file.toStdString();
    }
}

// The numbers that the pages quote, each marked <span class="run KEY">, against
// the JSON report of the run it comes from.
struct Quoted {
    QString exercise;  // the settings file of the run; empty for the defaults
    QStringList args;  // options after it
    std::function<double(const QJsonObject& run)> value;
    int decimals;  // -1: the mantissa with one decimal times a power of ten; -2: the text as
                   // written
};

QJsonObject Fit(const QJsonObject& run, int pass) {
    const QJsonArray passes = run[QStringLiteral("passes")].toArray();
    const int i = pass < 0 ? int(passes.size()) + pass : pass - 1;
    return passes[i].toObject()[QStringLiteral("fit")].toObject();
}
double Stat(const QJsonObject& run, int pass, const char* name) {
    return Fit(run, pass)[QStringLiteral("stats")].toObject()[QString::fromLatin1(name)].toDouble();
}
double XStar(const QJsonObject& run, int pass) {
    return Fit(run, pass)[QStringLiteral("edits")].toArray()[3].toString().toDouble();
}
// The x of the pass's last sample.
double LastX(const QJsonObject& run, int pass) {
    const QJsonArray samples = run[QStringLiteral("passes")]
                                   .toArray()[pass - 1]
                                   .toObject()[QStringLiteral("samples")]
                                   .toArray();
    return samples.last().toObject()[QStringLiteral("x")].toDouble();
}
// x* - x_opt at the end of the pass.
double Tracking(const QJsonObject& run, int pass) {
    return Fit(run, pass)[QStringLiteral("tracking_error")].toDouble();
}
double Determinant(const QJsonObject& run, int pass) {
    return Fit(run, pass)[QStringLiteral("determinant")].toString().toDouble();
}

const std::map<QString, Quoted>& QuotedNumbers() {
    static const std::map<QString, Quoted> quoted = {
        {QStringLiteral("default.xstar1"), {{}, {}, [](auto& r) { return XStar(r, 1); }, 2}},
        {QStringLiteral("default.det1"), {{}, {}, [](auto& r) { return Determinant(r, 1); }, 2}},
        {QStringLiteral("default.r2"), {{}, {}, [](auto& r) { return Stat(r, 1, "r2"); }, 4}},
        {QStringLiteral("default.sigma"), {{}, {}, [](auto& r) { return Stat(r, 1, "sigma"); }, 3}},
        {QStringLiteral("default.se"),
         {{}, {}, [](auto& r) { return Stat(r, 1, "x_star_se"); }, 3}},
        {QStringLiteral("bound"), {{}, {}, [](auto&) { return kReliableCondition; }, -1}},
        {QStringLiteral("converge.cond4"),
         {QStringLiteral("converge.json"),
          {},
          [](auto& r) { return Stat(r, 4, "condition"); },
          -1}},
        {QStringLiteral("converge.r2_4"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return Stat(r, 4, "r2"); }, 0}},
        {QStringLiteral("converge.xstar_last"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return XStar(r, -1); }, 4}},
        {QStringLiteral("nolag.xstar1"),
         {QStringLiteral("no_lag.json"), {}, [](auto& r) { return XStar(r, 1); }, -2}},
        {QStringLiteral("noise.r2"),
         {QStringLiteral("noise.json"), {}, [](auto& r) { return Stat(r, 1, "r2"); }, 4}},
        {QStringLiteral("noise.se"),
         {QStringLiteral("noise.json"), {}, [](auto& r) { return Stat(r, 1, "x_star_se"); }, 3}},
        {QStringLiteral("samples.se10"),
         {QStringLiteral("samples.json"), {}, [](auto& r) { return Stat(r, 1, "x_star_se"); }, 3}},
        {QStringLiteral("samples.se40"),
         {QStringLiteral("samples.json"),
          {QStringLiteral("--samples"), QStringLiteral("40"), QStringLiteral("--fraction"),
           QStringLiteral("0.125")},
          [](auto& r) { return Stat(r, 1, "x_star_se"); },
          3}},
        {QStringLiteral("minimum.xstar1"),
         {QStringLiteral("minimum.json"), {}, [](auto& r) { return XStar(r, 1); }, 2}},
        {QStringLiteral("far.cond1"),
         {QStringLiteral("far_from_zero.json"),
          {},
          [](auto& r) { return Stat(r, 1, "condition"); },
          -1}},
        {QStringLiteral("default.xlast1"), {{}, {}, [](auto& r) { return LastX(r, 1); }, 1}},
        {QStringLiteral("default.track1"), {{}, {}, [](auto& r) { return Tracking(r, 1); }, 2}},
        {QStringLiteral("drift_up.xstar1"),
         {QStringLiteral("drift_up.json"), {}, [](auto& r) { return XStar(r, 1); }, 2}},
        {QStringLiteral("drift_up.te1"),
         {QStringLiteral("drift_up.json"), {}, [](auto& r) { return Tracking(r, 1); }, 2}},
        {QStringLiteral("drift_up.top1"),
         {QStringLiteral("drift_up.json"),
          {},
          [](auto& r) { return XStar(r, 1) - Tracking(r, 1); },
          2}},
        {QStringLiteral("drift_down.te1"),
         {QStringLiteral("drift_down.json"), {}, [](auto& r) { return Tracking(r, 1); }, 2}},
        {QStringLiteral("drift_down.te2"),
         {QStringLiteral("drift_down.json"), {}, [](auto& r) { return Tracking(r, 2); }, 2}},
        {QStringLiteral("drift_down.top2"),
         {QStringLiteral("drift_down.json"),
          {},
          [](auto& r) { return XStar(r, 2) - Tracking(r, 2); },
          2}},
        {QStringLiteral("far.det2"),
         {QStringLiteral("far_from_zero.json"), {}, [](auto& r) { return Determinant(r, 2); }, 0}},
    };
    return quoted;
}

// The number as the page of `language` writes it.
QString AsQuoted(double value, int decimals, const QString& language) {
    QString text;
    if (decimals == -1) {
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        const double mantissa = value / std::pow(10.0, exponent);
        text = std::fabs(mantissa - std::round(mantissa)) < 0.05
                   ? QString::number(std::lround(mantissa))
                   : QString::number(mantissa, 'f', 1);
        text += QStringLiteral("·10<sup>%1</sup>").arg(exponent);
    } else if (decimals == -2) {
        text = QString::number(value, 'g', 15);
    } else {
        text = QString::number(value, 'f', decimals);
    }
    text.replace(u'-', QChar(0x2212));
    if (language == QStringLiteral("ru")) {
        text.replace(u'.', u',');
    }
    return text;
}

TEST_F(HelpTest, QuotedNumbersAreTheRunsOwn) {
    std::map<QString, QJsonObject> runs;
    auto run = [&runs](const Quoted& q) -> const QJsonObject& {
        QStringList args = {QStringLiteral("--run"), QStringLiteral("--format"),
                            QStringLiteral("json")};
        if (!q.exercise.isEmpty()) {
            args << QStringLiteral("--settings")
                 << HelpFolder() + QStringLiteral("/exercises/") + q.exercise;
        }
        args << q.args;
        const QString key = args.join(u' ');
        if (!runs.contains(key)) {
            const ProgramResult result = RunProgram(QStringLiteral(EXTREMUM_PROGRAM), args);
            EXPECT_TRUE(result.status == 0 || result.status == 3) << result.err.toStdString();
            runs[key] = QJsonDocument::fromJson(result.out).object();
        }
        return runs[key];
    };
    static const QRegularExpression mark(
        QStringLiteral(R"re(<span class="run ([a-z0-9_.]+)">(.*?)</span>)re"));
    QStringList used;
    for (const QString& language : kLanguages) {
        for (const QString& page : kPages) {
            for (const QRegularExpressionMatch& m : mark.globalMatch(ReadPage(language, page))) {
                const QString key = m.captured(1);
                SCOPED_TRACE((language + u'/' + page + u' ' + key).toStdString());
                const auto found = QuotedNumbers().find(key);
                ASSERT_NE(found, QuotedNumbers().end()) << "a number no test checks";
                const Quoted& q = found->second;
                EXPECT_EQ(m.captured(2).toStdString(),
                          AsQuoted(q.value(run(q)), q.decimals, language).toStdString());
                used << key;
            }
        }
    }
    for (const auto& [key, q] : QuotedNumbers()) {
        EXPECT_TRUE(used.contains(key)) << key.toStdString() << " is quoted nowhere";
    }
}

// F1 and "Справка" in the window's menu show one help window; a link of an
// exercise opens its settings in the settings dialog.
TEST_F(HelpTest, F1AndTheMenuOpenTheHelp) {
    auto form = std::make_unique<TForm1>();
    ASSERT_TRUE(ShowAndActivate(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    auto* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith(QStringLiteral("ru/index.html")));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Справка"));

    help->hide();
    auto* item = form->findChild<QAction*>(QStringLiteral("Help"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Справка"));
    item->trigger();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);

    // The exercise's link: the dialog opens with the file's settings.
    help->ShowPage(QStringLiteral("exercises.html"));
    QString threshold;
    QTimer::singleShot(0, [&threshold] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            threshold = dialog->Field(QStringLiteral("threshold"))->text();
            dialog->reject();
        }
    });
    help->Follow(QUrl(QStringLiteral("../exercises/converge.json")));
    EXPECT_EQ(threshold, QStringLiteral("-1000000"));
}

// "Упражнения" in the window's menu lists the page's exercises in its order,
// each by its heading, and each item opens its file in the settings dialog
// exactly as the page's link does.
TEST_F(HelpTest, ExercisesMenuOpensEachExerciseAsItsLink) {
    auto form = std::make_unique<TForm1>();
    ASSERT_TRUE(ShowAndActivate(form.get()));
    QAction* exercises = form->findChild<QAction*>(QStringLiteral("Exercises"));
    ASSERT_NE(exercises, nullptr);
    ASSERT_NE(exercises->menu(), nullptr);
    EXPECT_EQ(exercises->text(), QStringLiteral("Упражнения"));
    const QList<QAction*> items = exercises->menu()->actions();
    const QList<Exercise> onPage = Exercises(QStringLiteral("ru"));
    ASSERT_EQ(items.size(), onPage.size());
    EXPECT_EQ(items.front()->text(), QStringLiteral("1. Заставьте поиск сойтись"));
    EXPECT_EQ(items.back()->text(), QStringLiteral("8. Экстремум уходит влево"));

    form->findChild<QAction*>(QStringLiteral("Help"))->trigger();
    auto* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    help->ShowPage(QStringLiteral("exercises.html"));
    // The settings the dialog shows when it opens, then cancelled.
    auto opened = [](const std::function<void()>& open) {
        std::optional<RunSettings> shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->Settings();
                dialog->reject();
            }
        });
        open();
        return shown;
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(onPage[i].file.toStdString());
        EXPECT_EQ(items[i]->objectName() + QStringLiteral(".json"), onPage[i].file);
        const std::optional<RunSettings> fromMenu = opened([&] { items[i]->trigger(); });
        const std::optional<RunSettings> fromLink =
            opened([&] { help->Follow(QUrl(QStringLiteral("../exercises/") + onPage[i].file)); });
        ASSERT_TRUE(fromMenu.has_value());
        ASSERT_TRUE(fromLink.has_value());
        EXPECT_EQ(*fromMenu, *fromLink);
        EXPECT_NE(*fromMenu, RunSettings{});
    }
    // In English, the English headings.
    InstallTranslations(Language::English);
    EXPECT_EQ(HelpExercises().size(), onPage.size());
    EXPECT_EQ(HelpExercises().front().title.left(3), QStringLiteral("1. "));
    EXPECT_NE(HelpExercises().front().title, items.front()->text());
}

// The window's picture is drawn from the window as built, the same size as it.
TEST_F(HelpTest, WindowPictureIsTheWindowsOwn) {
    auto form = std::make_unique<TForm1>();
    ASSERT_TRUE(ShowAndActivate(form.get()));
    const QSize size = form->grab().size();
    for (const QString& language : kLanguages) {
        const QString path = HelpFolder() + u'/' + language + QStringLiteral("/window.png");
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_EQ(picture.size(), size);
        EXPECT_GE(QFileInfo(path).lastModified(),
                  QFileInfo(QStringLiteral(EXTREMUM_WINDOW_LIBRARY)).lastModified());
    }
}

}  // namespace
