// The help: its pages in both languages, their links and pictures, the
// exercises (each settings file loads into the settings dialog and runs to the
// ending its page names), the numbers quoted against the program's own runs,
// and F1 and the window's menu, which open it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "core/fit_stats.h"
#include "core/sample_table.h"
#include "core/search_run.h"
#include "core/settings.h"
#include "core/translations.h"
#include "tests/converging_run.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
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
        HelpWindow help([](const QString&) { return QString(); }, nullptr);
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

// Opens every FIFO of `paths` for writing while the test runs, so that a
// reader that opened one gets its end of file instead of hanging the test.
class FifoWriters {
  public:
    explicit FifoWriters(QStringList paths)
        : thread_([this, paths] {
              while (!stop_) {
                  for (const QString& path : paths) {
                      const int fd = open(QFile::encodeName(path).constData(),
                                          O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                      if (fd >= 0) {
                          close(fd);
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~FifoWriters() {
        stop_ = true;
        thread_.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A link is followed only to a regular file inside the help's folder, judged
// by its real path; any other is refused with a line under the page, and the
// page stays. A FIFO and a folder are never opened at all (inotify would see it).
TEST_F(HelpTest, LinksReachOnlyTheHelpsOwnFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.filePath("help");
    ASSERT_TRUE(QDir().mkpath(root + "/ru/folder.html"));
    ASSERT_TRUE(QDir().mkpath(root + "/exercises"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(root + "/ru/index.html", "<html><body><p>index</p></body></html>");
    write(root + "/ru/page.html", "<html><body><p>page</p></body></html>");
    write(root + "/exercises/lesson.json", "{\"probe\": 1}");
    write(dir.filePath("outside.html"), "<html><body><p>outside</p></body></html>");
    const QStringList fifos = {root + "/ru/fifo.html", root + "/exercises/fifo.json"};
    for (const QString& fifo : fifos) {
        ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    }
    ASSERT_TRUE(QFile::link("/etc/passwd", root + "/ru/passwd.html"));
    ASSERT_TRUE(QFile::link("page.html", root + "/ru/alias.html"));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    for (const QString& path : fifos + QStringList{root + "/ru/folder.html"}) {
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN), 0);
    }
    FifoWriters writers(fifos);

    QStringList opened;
    HelpWindow help(
        [&opened](const QString& path) {
            opened << path;
            return QString();
        },
        nullptr, root);
    help.ShowPage();
    ASSERT_TRUE(help.Browser()->source().toLocalFile().endsWith("ru/index.html"));

    const QString outside = "файл вне папки справки";
    const QString notRegular = "это не обычный файл, а устройство, FIFO или сокет";
    struct Row {
        QString link;
        QString page;      // the page shown after it; empty: the one before stays
        QString exercise;  // the settings file opened, under the help's folder
        QString refusal;   // the line under the page
        QString shown;     // the link as the line names it, when not as written
    };
    const Row rows[] = {
        {"page.html", "ru/page.html", "", "", ""},
        {"alias.html", "ru/alias.html", "", "", ""},
        {"../exercises/lesson.json", "", "exercises/lesson.json", "", ""},
        {"../../../../../../../../../../etc/passwd", "", "", outside, ""},
        {"../../outside.html", "", "", outside, ""},
        {"passwd.html", "", "", outside, ""},
        {"file:///dev/zero", "", "", outside, "/dev/zero"},
        {"fifo.html", "", "", notRegular, ""},
        {"../exercises/fifo.json", "", "", notRegular, ""},
        {"folder.html", "", "", "это папка, а не страница", ""},
        {"missing.html", "", "", "такого файла нет", ""},
        {"https://example.org/", "", "", "это не страница справки", ""},
    };
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link.toStdString());
        help.ShowPage();
        const QUrl before = help.Browser()->source();
        const qsizetype openedBefore = opened.size();
        alarm(20);  // a hang ends the test
        help.Follow(QUrl(row.link));
        alarm(0);
        if (!row.page.isEmpty()) {
            EXPECT_TRUE(help.Browser()->source().toLocalFile().endsWith(row.page))
                << help.Browser()->source().toString().toStdString();
        } else {
            EXPECT_EQ(help.Browser()->source(), before);
        }
        if (!row.exercise.isEmpty()) {
            ASSERT_EQ(opened.size(), openedBefore + 1);
            EXPECT_EQ(opened.last(), canonicalRoot + u'/' + row.exercise);
        } else {
            EXPECT_EQ(opened.size(), openedBefore);
        }
        if (row.refusal.isEmpty()) {
            EXPECT_FALSE(help.Note()->isVisibleTo(&help));
        } else {
            EXPECT_TRUE(help.Note()->isVisibleTo(&help));
            EXPECT_EQ(help.Note()->text().toStdString(),
                      QStringLiteral("Ссылка не открыта: %1 — %2.")
                          .arg(row.shown.isEmpty() ? row.link : row.shown, row.refusal)
                          .toStdString());
        }
    }
    char events[4096];
    EXPECT_LT(read(watch, events, sizeof events), 0) << "a FIFO or the folder was opened";
    close(watch);
}

// An exercise sets what its file names, the run's other settings go back to
// their defaults (here the noise), and the teacher's pace and pause stay.
TEST_F(HelpTest, AnExerciseKeepsThePaceAndThePause) {
    RunSettings teacher;
    teacher.paceMs = 400;
    teacher.pauseMs = 1000;
    teacher.noise = 0.3;
    auto form = std::make_unique<TForm1>(teacher);
    ASSERT_TRUE(ShowAndActivate(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    auto* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    help->ShowPage(QStringLiteral("exercises.html"));
    QStringList fields;
    QTimer::singleShot(0, [&fields] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            for (const char* name : {"pace-ms", "pause-ms", "noise", "threshold"}) {
                fields << dialog->Field(QString::fromLatin1(name))->text();
            }
            dialog->findChild<QPushButton*>(QStringLiteral("Ok"))->click();
        }
    });
    help->Follow(QUrl(QStringLiteral("../exercises/converge.json")));
    EXPECT_EQ(fields, QStringList({"400", "1000", "0", "-1000000"}));
    RunSettings expected = ConvergingRun();
    expected.paceMs = 400;
    expected.pauseMs = 1000;
    EXPECT_EQ(form->Settings(), expected);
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
