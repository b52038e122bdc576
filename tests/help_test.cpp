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
#include <QCheckBox>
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
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "core/fit/fit_stats.h"
#include "core/fit/sample_table.h"
#include "core/fit/search_run.h"
#include "core/lab/variant.h"
#include "core/settings.h"
#include "core/translations.h"
#include "tests/converging_run.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "window/exercises_menu.h"
#include "window/help_window.h"
#include "window/main_form.h"
#include "window/settings_dialog.h"

namespace {

// The pages that the loops below check, as file names inside a language's folder. A page added to
// the help has to be added here too, or its links, its language and its quoted numbers go
// unchecked. EveryLinkResolves fails if a page listed here is missing, or if no page links to it.
const QStringList kPages = {
    QStringLiteral("index.html"),        QStringLiteral("window.html"),
    QStringLiteral("method.html"),       QStringLiteral("statistics.html"),
    QStringLiteral("exercises.html"),    QStringLiteral("answers.html"),
    QStringLiteral("command_line.html"), QStringLiteral("perturbation.html"),
    QStringLiteral("comparison.html"),   QStringLiteral("lab.html"),
    QStringLiteral("working.html")};
// Each name serves three ways: as the folder under HelpFolder(), as the argument of
// LanguageByName(), and as the key that chooses the number format and the expected wording. A
// language added here also needs a branch wherever the tests compare with "ru", since whatever is
// not "ru" is treated as English.
const QStringList kLanguages = {QStringLiteral("ru"), QStringLiteral("en")};

// Gives the page's raw HTML, tags included, because the tests match on attributes and markup and
// not on the rendered text. A file that cannot be opened gives an empty string and not a failure;
// EveryLinkResolves is the test that asserts that no listed page comes back empty.
QString ReadPage(const QString& language, const QString& page) {
    QFile file(HelpFolder() + u'/' + language + u'/' + page);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The pages hold Cyrillic, the middle dot and the typographic minus, so the bytes have to be
    // decoded as UTF-8 before they are compared with the strings built in this file.
    return QString::fromUtf8(file.readAll());
}

// Every href and src of a page, in order.
QStringList Links(const QString& html) {
    QStringList links;
    // The raw string has its own delimiter "re" because the pattern itself contains a quote and a
    // closing parenthesis. Group 1 is what stands between the quotes: from <a href="window.html">
    // it takes window.html. An attribute written with single quotes is not matched.
    static const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
        // Repeated links are kept, so the same target can be checked more than once; the callers
        // don't depend on the count.
        links << m.captured(1);
    }
    return links;
}

class HelpTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body. Without it a build that lacks
    // the help folder would fail each test with scattered errors about empty pages instead of this
    // one message.
    void SetUp() override { ASSERT_FALSE(HelpFolder().isEmpty()) << "no help pages in the build"; }
    // Runs even when an assertion ended the body early. Several tests install English and others
    // expect Russian captions without installing anything, so the language has to be put back or
    // the results would depend on the order of the tests.
    void TearDown() override { InstallTranslations(Language::Russian); }
};

TEST_F(HelpTest, EveryPageOpensInBothLanguages) {
    for (const QString& language : kLanguages) {
        // The language is installed before the window is constructed, and a new window is made for
        // each language, so the page is expected from that language's own folder. The result of
        // LanguageByName() is dereferenced unchecked: kLanguages may hold only names it knows.
        InstallTranslations(*LanguageByName(language));
        HelpWindow help([](const QString&) { return QString(); }, nullptr);
        for (const QString& page : kPages) {
            SCOPED_TRACE((language + u'/' + page).toStdString());
            help.ShowPage(page);
            // The end of the path is compared and not the whole of it, since the place of the help
            // folder depends on the build. The language is part of that end, so a page taken from
            // the other language's folder would be noticed.
            EXPECT_TRUE(help.Browser()->source().toLocalFile().endsWith(language + u'/' + page));
            const QString text = help.Browser()->document()->toPlainText();
            // The limit only tells a page with real content from an empty or nearly empty one; the
            // headings are compared below.
            EXPECT_GT(text.size(), 200);
            const QString title = help.Browser()->documentTitle();
            EXPECT_FALSE(title.isEmpty());
            // Each page begins with its heading, after the way back to the
            // contents; below the contents the heading is the page's title.
            QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
            // Fatal, because lines[0] and lines[1] are read next. Empty lines were dropped in the
            // split, so the two indices mean the first two lines that hold text.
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
        // The contents page is put in first because it is where the reader starts. The names
        // without a slash that the pages link to are then added, and the loop at the end looks up
        // each entry of kPages among them.
        QStringList reached = {QStringLiteral("index.html")};
        for (const QString& page : kPages) {
            const QString html = ReadPage(language, page);
            ASSERT_FALSE(html.isEmpty()) << (language + u'/' + page).toStdString();
            const QDir here(HelpFolder() + u'/' + language);
            for (const QString& link : Links(html)) {
                SCOPED_TRACE(
                    (language + u'/' + page + QStringLiteral(" -> ") + link).toStdString());
                // A colon would mean a scheme such as "https:" or "file:". The help has to work
                // offline and from whatever folder it is installed in, so links are relative
                // paths.
                EXPECT_FALSE(link.contains(u':')) << "only files of the help itself";
                // The link is resolved against the page's own folder, as the browser does it:
                // "../exercises/converge.json" on a Russian page becomes
                // ru/../exercises/converge.json under the help folder. It is used as a plain file
                // name, so a link with a "#fragment" after the name would not be found.
                const QString target = here.absoluteFilePath(link);
                EXPECT_TRUE(QFileInfo(target).isFile());
                if (link.endsWith(QStringLiteral(".png"))) {
                    // Being there is not enough for a picture: it is decoded, so a truncated or
                    // mislabelled PNG fails as well.
                    EXPECT_FALSE(QImage(target).isNull());
                }
                // A name without a slash lies in the same language folder, which is where the
                // pages are. Pictures of that folder get into the list too and do no harm, as only
                // the names of kPages are looked up in it.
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
    // The whole source is searched, so Cyrillic left in an attribute, a title or an HTML comment
    // counts as well as visible text. The plus sign makes the match a whole run of letters, and
    // the failure message can then show the forgotten word and not just its first letter.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    for (const QString& page : kPages) {
        const QRegularExpressionMatch m = cyrillic.match(ReadPage(QStringLiteral("en"), page));
        EXPECT_FALSE(m.hasMatch()) << page.toStdString() << ": " << m.captured().toStdString();
    }
}

// An exercise: its settings file and the ending its page names.
struct Exercise {
    QString file;
    // Taken from the page's markup, from the second class of the span that follows the link. The
    // tests compare it as text, so a new kind of ending needs a branch in the tests that read it.
    QString ending;  // "zero-divide" or "time-limit"
};

QList<Exercise> Exercises(const QString& language) {
    QList<Exercise> exercises;
    // The pattern fixes the markup of an exercise: a link into ../exercises/, a full stop after
    // it, then a span of class "ending" plus the ending's name. A link to converge.json followed
    // by a span of class "ending time-limit" gives {converge.json, time-limit}. A link without
    // that span is left out of the list.
    static const QRegularExpression exercise(QStringLiteral(
        R"re(href="\.\./exercises/([^"]+\.json)">[^<]*</a>\.\s*<span class="ending ([a-z-]+)">)re"));
    for (const QRegularExpressionMatch& m :
         exercise.globalMatch(ReadPage(language, QStringLiteral("exercises.html")))) {
        // The order is that of the page. The tests rely on it when they compare the two languages
        // index by index and the menu's items with the page's exercises.
        exercises.append({m.captured(1), m.captured(2)});
    }
    return exercises;
}

TEST_F(HelpTest, EveryExerciseLoadsIntoTheDialogAndEndsAsItsPageSays) {
    const QList<Exercise> exercises = Exercises(QStringLiteral("ru"));
    // The lower limit guards against a change of markup: if the pattern stopped matching, both
    // lists would be empty and equal, and the loop below would pass without checking anything.
    ASSERT_GE(exercises.size(), 6);
    const QList<Exercise> english = Exercises(QStringLiteral("en"));
    // Fatal, because the loop indexes the English list with the Russian list's positions.
    ASSERT_EQ(english.size(), exercises.size());
    QStringList files;
    for (int i = 0; i < exercises.size(); ++i) {
        const Exercise& e = exercises[i];
        SCOPED_TRACE(e.file.toStdString());
        EXPECT_EQ(english[i].file, e.file);
        EXPECT_EQ(english[i].ending, e.ending);
        files << e.file;

        // A new dialog on default settings for each exercise, so that nothing set by the previous
        // file can carry over into the run of the next one.
        SettingsDialog dialog{RunSettings{}};
        ASSERT_TRUE(dialog.LoadFile(HelpFolder() + QStringLiteral("/exercises/") + e.file));
        // Loading puts the file's values into the fields; this checks that the dialog would also
        // let the user accept them. Both are fatal, since the run below takes its settings from
        // the dialog.
        ASSERT_TRUE(dialog.Acceptable());
        // An exercise whose file equals the defaults would show the reader nothing new, so it
        // counts as a mistake in the file.
        EXPECT_NE(dialog.Settings(), RunSettings{});

        // The table is sized from the exercise's own samples per pass and then prepared in two
        // steps before the search gets it. It is built anew for each exercise, since both the size
        // and the contents belong to one run.
        SampleTable table(dialog.Settings().samplesPerPass);
        InitSampleTable(table);
        FillUnitColumn(table);
        SilentSink sink;
        const RunRecord record = RunSearch(dialog.Settings(), table, sink);
        // An error ending is compared by its exact message. In the other branch the page's word
        // must be "time-limit", and the run must have ended without an error, so a misspelt ending
        // on the page fails instead of passing as a time limit.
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
    // The check in the other direction: the loop above proves that each linked file works, this
    // one that each settings file in the folder is linked. `files` holds the names the loop
    // collected.
    for (const QString& file : present) {
        EXPECT_TRUE(files.contains(file)) << file.toStdString();
    }
}

// The numbers that the pages quote, each marked <span class="run KEY">, against
// the JSON report of the run it comes from.
struct Quoted {
    QString exercise;  // the settings file of the run, in exercises/ unless it names its
                       // folder of the help; empty for the defaults
    QStringList args;  // options after it
    // Gets the parsed JSON report and returns the number to be quoted. The report is a single run,
    // a series or a comparison, depending on `args`, so the function has to read the layout that
    // its own options produce. It may hold expectations of its own, as those for the runs that
    // overflow do.
    std::function<double(const QJsonObject& run)> value;
    int decimals;  // -1: the mantissa with one decimal times a power of ten; -2: the text as
                   // written
};

QJsonObject Fit(const QJsonObject& run, int pass) {
    const QJsonArray passes = run[QStringLiteral("passes")].toArray();
    // Passes count from 1 as on the pages, and a negative number counts from the end: with 5
    // passes, pass 2 is index 1 and pass -1 is index 4. Pass 0 has no meaning here. An index
    // outside the array gives an empty object, from which the helpers below read 0.
    const int i = pass < 0 ? int(passes.size()) + pass : pass - 1;
    return passes[i].toObject()[QStringLiteral("fit")].toObject();
}
double Stat(const QJsonObject& run, int pass, const char* name) {
    // A key that is absent or not a number reads as 0. For a quoted number this shows as a
    // mismatch with the page's text, so a misspelt name should be looked for first when the
    // computed side is 0.
    return Fit(run, pass)[QStringLiteral("stats")].toObject()[QString::fromLatin1(name)].toDouble();
}
// How far the Jordan inversion's x* stands from the sound solution's.
double XStarMiss(const QJsonObject& run, int pass) {
    // The size of the difference without its sign. The pages set it beside kMarkFraction times the
    // standard error of x*, the "limit" entries of the table below.
    return std::fabs(Stat(run, pass, "x_star_jordan") - Stat(run, pass, "x_star_qr"));
}
double XStar(const QJsonObject& run, int pass) {
    return Fit(run, pass)[QStringLiteral("edits")].toArray()[3].toString().toDouble();
}
// The x of the pass's last sample.
double LastX(const QJsonObject& run, int pass) {
    // Here and in the other helpers that read samples, the pass counts from 1 only: the negative
    // numbers that Fit() understands would not work. The pass must have at least one sample,
    // because last() needs an array that is not empty.
    const QJsonArray samples = run[QStringLiteral("passes")]
                                   .toArray()[pass - 1]
                                   .toObject()[QStringLiteral("samples")]
                                   .toArray();
    return samples.last().toObject()[QStringLiteral("x")].toDouble();
}
// The x of the pass's first sample.
double FirstX(const QJsonObject& run, int pass) {
    const QJsonArray samples = run[QStringLiteral("passes")]
                                   .toArray()[pass - 1]
                                   .toObject()[QStringLiteral("samples")]
                                   .toArray();
    return samples.first().toObject()[QStringLiteral("x")].toDouble();
}
// x* - x_opt at the end of the pass.
double Tracking(const QJsonObject& run, int pass) {
    // A JSON number, unlike the determinant and the edits, which the report gives as text. The
    // sign is kept: positive means that x* lies above the top's position. The pages get the top
    // itself as XStar() - Tracking().
    return Fit(run, pass)[QStringLiteral("tracking_error")].toDouble();
}
double Determinant(const QJsonObject& run, int pass) {
    return Fit(run, pass)[QStringLiteral("determinant")].toString().toDouble();
}

// The q of the pass's last sample.
double LastQ(const QJsonObject& run, int pass) {
    const QJsonArray samples = run[QStringLiteral("passes")]
                                   .toArray()[pass - 1]
                                   .toObject()[QStringLiteral("samples")]
                                   .toArray();
    return samples.last().toObject()[QStringLiteral("q")].toDouble();
}
double Coefficient(const QJsonObject& run, int pass, int k) {
    // `k` is the power of x that the coefficient belongs to, so k = 2 is the curvature that the
    // "q2" entries quote. Index 3 would be x*, which has XStar() for it.
    return Fit(run, pass)[QStringLiteral("edits")].toArray()[k].toString().toDouble();
}
// The check product of a pass: its first diagonal cell, or the largest off
// the diagonal, as the table shows them.
double CheckCell(const QJsonObject& run, int pass, int row, int col) {
    // Row and column count from 0, while the pass counts from 1. The cells are texts, so the value
    // is rounded as the table shows it, which is what the pages quote.
    return Fit(run, pass)[QStringLiteral("check")]
        .toArray()[row]
        .toArray()[col]
        .toString()
        .toDouble();
}
double LargestOffDiagonal(const QJsonObject& run, int pass) {
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i != j) {
                // Compares sizes without sign, so the result is never negative, and a cell of
                // -0.03 outweighs one of 0.02. The quoted figure is therefore the worst departure
                // from zero and not a particular cell.
                largest = std::max(largest, std::fabs(CheckCell(run, pass, i, j)));
            }
        }
    }
    return largest;
}
QJsonArray Matrix(const QJsonObject& run, int pass, const char* name) {
    return Fit(run, pass)[QString::fromLatin1(name)].toArray();
}
// The infinity norm: the sum of the absolute values of a row, the largest over the three rows. A
// row of 1, -2, 3 counts 6. The signs must go before the sum, or entries could cancel.
double RowSumNorm(const std::array<std::array<double, 3>, 3>& m) {
    double norm = 0.0;
    for (const auto& row : m) {
        norm = std::max(norm, std::fabs(row[0]) + std::fabs(row[1]) + std::fabs(row[2]));
    }
    return norm;
}
// The condition number in the infinity norm that the pass's normal matrix
// would have in the centred and scaled basis z = (x - mid) / half-width: the
// matrix built from the pass's samples and inverted by cofactors.
double CentredCondition(const QJsonObject& run, int pass) {
    const QJsonArray samples = run[QStringLiteral("passes")]
                                   .toArray()[pass - 1]
                                   .toObject()[QStringLiteral("samples")]
                                   .toArray();
    // The search for the smallest and largest x starts from the first sample, so the pass must not
    // be empty. The samples need not be in order of x, as the search may move either way.
    double lo = samples[0].toObject()[QStringLiteral("x")].toDouble();
    double hi = lo;
    for (const QJsonValue& v : samples) {
        lo = std::min(lo, v.toObject()[QStringLiteral("x")].toDouble());
        hi = std::max(hi, v.toObject()[QStringLiteral("x")].toDouble());
    }
    std::array<std::array<double, 3>, 3> m{};
    for (const QJsonValue& v : samples) {
        // Maps the smallest x to -1 and the largest to 1. With samples from 0.5 to 0.9 the middle
        // is 0.7 and the half-width 0.2, so x = 0.8 becomes 0.5. At least two different x are
        // needed, or the half-width is 0.
        const double z =
            (v.toObject()[QStringLiteral("x")].toDouble() - (lo + hi) / 2) / ((hi - lo) / 2);
        const double f[3] = {1.0, z, z * z};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Adds up the normal matrix of the basis 1, z, z squared: cell (i, j) is the sum
                // of z to the power i + j over the samples. The condition number depends on the
                // basis alone, so the measured q is not needed.
                m[i][j] += f[i] * f[j];
            }
        }
    }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    std::array<std::array<double, 3>, 3> inverse{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The indices run cyclically, which gives each cofactor its sign without a separate
            // (-1)^(i+j). Rows come from j and columns from i because the inverse is the
            // transposed cofactor matrix. For i = 0, j = 1 they are rows 2, 0 and columns 1, 2:
            // m[2][1]*m[0][2] - m[2][2]*m[0][1].
            const int r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
            inverse[i][j] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    }
    // The condition number is the norm of the matrix times the norm of its inverse, both in the
    // same norm. It is at least 1, and the nearer to 1, the less the solution magnifies rounding
    // errors.
    return RowSumNorm(m) * RowSumNorm(inverse);
}
// x* of the parabola fitted by least squares to the pass's samples but its
// first, solved in long double by Cramer's rule.
double XStarWithoutFirst(const QJsonObject& run, int pass) {
    const QJsonArray samples = run[QStringLiteral("passes")]
                                   .toArray()[pass - 1]
                                   .toObject()[QStringLiteral("samples")]
                                   .toArray();
    // The normal equations of the parabola in plain x: m is the matrix of the basis products and b
    // the right side. They are kept in long double since the result is quoted to 15 significant
    // digits, and the determinants subtract products that lie close together.
    long double m[3][3] = {};
    long double b[3] = {};
    // Starting at 1 is what leaves out the first sample. Three different x must remain after it,
    // or the determinant of m is zero and the division below has no result.
    for (qsizetype k = 1; k < samples.size(); ++k) {
        const long double x = samples[k].toObject()[QStringLiteral("x")].toDouble();
        const long double q = samples[k].toObject()[QStringLiteral("q")].toDouble();
        const long double f[3] = {1.0L, x, x * x};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m[i][j] += f[i] * f[j];
            }
            b[i] += f[i] * q;
        }
    }
    auto det = [](const long double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    long double q[3];
    for (int c = 0; c < 3; ++c) {
        long double a[3][3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Cramer's rule: column c of the matrix is replaced by the right side, and the
                // ratio of the determinants is coefficient c. The copy is built anew for each
                // column, so m stays whole for the next one and for the divisor.
                a[i][j] = j == c ? b[i] : m[i][j];
            }
        }
        q[c] = det(a) / det(m);
    }
    // The vertex of q0 + q1 x + q2 x^2. For q1 = 2 and q2 = -1 it is -2 / (2 * -1) = 1. The
    // constant q[0] is computed with the others but plays no part in the vertex.
    return static_cast<double>(-q[1] / (2 * q[2]));
}
// A figure of the i-th run (from 0) of a series, and the spread line of a
// series over the seeds.
double SeriesRow(const QJsonObject& series, int i, const char* figure) {
    // Rows count from 0 in the order of the sweep, so the index has to be worked out from the
    // sweep's start and step; see the series constants below. A figure that is absent reads as 0.
    return series[QStringLiteral("runs")]
        .toArray()[i]
        .toObject()[QString::fromLatin1(figure)]
        .toDouble();
}
// A figure of a series row that the answers read: only from a row whose x*
// can be trusted.
double ReliableSeriesRow(const QJsonObject& series, int i, const char* figure) {
    const QJsonValue reliable =
        series[QStringLiteral("runs")].toArray()[i].toObject()[QStringLiteral("reliable")];
    // The expectation is not fatal, and the figure is returned all the same: the failure names the
    // row, and the comparison with the page's text still runs. A flag that is absent or not a
    // boolean counts as unreliable.
    EXPECT_TRUE(reliable.isBool() && reliable.toBool()) << "row " << i << " " << figure;
    return SeriesRow(series, i, figure);
}
// How far the working point x trails the top at the run's last sample:
// x - x_opt(t), x_opt(t) = -B / (2A) + v t.
double WorkingLag(const QJsonObject& run) {
    // The settings come from the report and not from constants here, so the formula follows the
    // options the run was really given. For A = -1, B = 2, drift 0.01 and t = 100 the top is at 1
    // + 1 = 2, and a last x of 1.9 gives -0.1: negative while x trails a top that moves up.
    const QJsonObject settings = run[QStringLiteral("settings")].toObject();
    const QJsonArray plant = settings[QStringLiteral("plant")].toArray();
    const double v = settings[QStringLiteral("drift")].toDouble();
    const QJsonObject last = run[QStringLiteral("passes")]
                                 .toArray()
                                 .last()
                                 .toObject()[QStringLiteral("samples")]
                                 .toArray()
                                 .last()
                                 .toObject();
    const double t = last[QStringLiteral("t")].toDouble();
    return last[QStringLiteral("x")].toDouble() -
           (-plant[1].toDouble() / (2 * plant[0].toDouble()) + v * t);
}
double Spread(const QJsonObject& series, const char* figure) {
    // Reads the summary object that a series report has beside its rows. The pages set the scatter
    // of x* over the seeds next to the mean of the standard errors that the single runs claimed.
    return series[QStringLiteral("spread")].toObject()[QString::fromLatin1(figure)].toDouble();
}
// se(x*) as the theory gives it: the noise setting times sqrt(g' M^-1 g), g the
// gradient of x* at the plant's own coefficients, M^-1 the pass's Obrat_M.
double TheoreticalSe(const QJsonObject& run, int pass) {
    const QJsonObject settings = run[QStringLiteral("settings")].toObject();
    const QJsonArray plant = settings[QStringLiteral("plant")].toArray();
    const double a = plant[0].toDouble();
    const double b = plant[1].toDouble();
    // The derivatives of x* = -b / (2a) by the constant, by b and by a, in the order 1, x, x
    // squared of the matrix. For a = -1 and b = 2 they are 0, 0.5 and 1. The order must match the
    // rows of the inverse, or the wrong variances are weighted.
    const double g[3] = {0.0, -1.0 / (2 * a), b / (2 * a * a)};
    const QJsonArray inverse = Matrix(run, pass, "obrat_m");
    double form = 0.0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            form += g[i] * inverse[i].toArray()[j].toDouble() * g[j];
        }
    }
    return settings[QStringLiteral("noise")].toDouble() * std::sqrt(form);
}

// A run of the perturbation method: its estimate x-hat at the time t.
double EstimateAt(const QJsonObject& run, double t) {
    for (const QJsonValue& v : run[QStringLiteral("samples")].toArray()) {
        // The time is compared exactly, so `t` has to be a sample's own time and not one between
        // two samples. For any other time the test fails with a message, and the NaN returned
        // cannot match a number on a page.
        if (v.toObject()[QStringLiteral("t")].toDouble() == t) {
            return v.toObject()[QStringLiteral("x_hat")].toDouble();
        }
    }
    ADD_FAILURE() << "no sample at t = " << t;
    return std::nan("");
}
// A run of the perturbation method: the mean of x-hat - x_opt over the last
// half of its samples, as the comparison's RMS error takes them.
double MeanErrorOverLastHalf(const QJsonObject& run) {
    const QJsonArray samples = run[QStringLiteral("samples")].toArray();
    double sum = 0.0;
    // Leaves out the way to the top and keeps the later samples. With an odd number the half is
    // rounded up: of 5 samples the loop takes indices 2, 3 and 4, and the divisor is 5 - 2 = 3.
    // Start and divisor use the same size() / 2 and must be changed together.
    for (qsizetype k = samples.size() / 2; k < samples.size(); ++k) {
        const QJsonObject s = samples[k].toObject();
        sum += s[QStringLiteral("x_hat")].toDouble() - s[QStringLiteral("x_opt")].toDouble();
    }
    return sum / double(samples.size() - samples.size() / 2);
}
// The averaging theory of the perturbation method on the run's own settings:
// the rate lambda = k_i a |A|, the estimate x_opt + (x-hat_0 - x_opt) e^(-lambda t)
// on a plant without drift, and the steady lag -v / lambda under a drift v.
double AveragedRate(const QJsonObject& run) {
    const QJsonObject settings = run[QStringLiteral("settings")].toObject();
    // Gain times amplitude times the size of the plant's leading coefficient: 0.25 * 0.1 * 1 =
    // 0.025 per unit of time. The absolute value keeps the rate positive for a maximum, whose
    // coefficient is negative. The other averaged formulas divide by it or use it as an exponent.
    return settings[QStringLiteral("gain")].toDouble() *
           settings[QStringLiteral("amplitude")].toDouble() *
           std::fabs(settings[QStringLiteral("plant")].toArray()[0].toDouble());
}
double AveragedEstimate(const QJsonObject& run, double t) {
    const QJsonObject settings = run[QStringLiteral("settings")].toObject();
    const QJsonArray plant = settings[QStringLiteral("plant")].toArray();
    const double top = -plant[1].toDouble() / (2 * plant[0].toDouble());
    const double start = settings[QStringLiteral("start-x")].toDouble();
    // Starts at start-x for t = 0 and approaches the top as t grows. With the top at 1, a start of
    // 0.5 and a rate of 0.025, t = 40 gives 1 - 0.5 * e^-1, about 0.816. Drift has no term here,
    // so it fits runs with a fixed top.
    return top + (start - top) * std::exp(-AveragedRate(run) * t);
}
double DriftLag(const QJsonObject& run) {
    // Works on a single run's report and on a comparison's alike, since both have a top-level
    // settings object. A drift of 0.001 at a rate of 0.025 gives -0.04: the estimate stays behind
    // a top that moves up, hence the minus sign.
    return -run[QStringLiteral("settings")].toObject()[QStringLiteral("drift")].toDouble() /
           AveragedRate(run);
}
// The x span of a pass of the fit method: its largest x less its smallest.
double PassSpan(const QJsonObject& run, int pass) {
    const QJsonArray samples = run[QStringLiteral("passes")]
                                   .toArray()[pass - 1]
                                   .toObject()[QStringLiteral("samples")]
                                   .toArray();
    double lo = samples[0].toObject()[QStringLiteral("x")].toDouble();
    double hi = lo;
    for (const QJsonValue& v : samples) {
        lo = std::min(lo, v.toObject()[QStringLiteral("x")].toDouble());
        hi = std::max(hi, v.toObject()[QStringLiteral("x")].toDouble());
    }
    // The smallest and largest x are searched over the whole pass instead of taking the last less
    // the first, so the result does not depend on the direction of the search and cannot be
    // negative.
    return hi - lo;
}
// A method of a comparison's report ("fit" or "perturbation"), one of its
// figures, and its estimate of the top less x_opt at its last sample.
QJsonObject Method(const QJsonObject& comparison, const char* method) {
    // The methods are found by their name and not by their position, so the order in the report is
    // free. An unknown name fails here and gives an empty object, whose figures the callers then
    // find missing.
    for (const QJsonValue& v : comparison[QStringLiteral("methods")].toArray()) {
        if (v.toObject()[QStringLiteral("method")].toString() == QLatin1String(method)) {
            return v.toObject();
        }
    }
    ADD_FAILURE() << "no method " << method;
    return {};
}
double Figure(const QJsonObject& comparison, const char* method, const char* figure) {
    const QJsonValue value =
        Method(comparison, method)[QStringLiteral("figures")].toObject()[QLatin1String(figure)];
    // A figure can be absent or null in the report; read plainly it would become 0 and look like a
    // very good result. The check names the method and the figure, and the NaN keeps the value
    // from passing as a number.
    EXPECT_TRUE(value.isDouble()) << method << ' ' << figure;
    return value.toDouble(std::nan(""));
}
double FinalError(const QJsonObject& comparison, const char* method) {
    const QJsonArray samples = Method(comparison, method)[QStringLiteral("samples")].toArray();
    // Checked before last(), which may not be called on an empty array.
    if (samples.isEmpty()) {
        ADD_FAILURE() << method << " took no sample";
        return std::nan("");
    }
    const QJsonObject last = samples.last().toObject();
    // The two methods name their estimate differently: the samples of the perturbation method have
    // x_hat, and where that key is absent x_star is read. Both are then compared with x_opt of the
    // same sample, so a drifting top is allowed for.
    const QJsonValue estimate = last.contains(QStringLiteral("x_hat"))
                                    ? last[QStringLiteral("x_hat")]
                                    : last[QStringLiteral("x_star")];
    return estimate.toDouble() - last[QStringLiteral("x_opt")].toDouble();
}
double SampleCount(const QJsonObject& comparison, const char* method) {
    return double(Method(comparison, method)[QStringLiteral("samples")].toArray().size());
}
// What the search signal alone costs over the perturbation method's span in a
// comparison: |A| a^2 / 2 per unit of time.
double DitherLoss(const QJsonObject& comparison) {
    const QJsonObject settings = comparison[QStringLiteral("settings")].toObject();
    const double a = settings[QStringLiteral("amplitude")].toDouble();
    // The time covered is the number of samples times the time step. A sine of amplitude a about
    // the top loses |A| a^2 sin^2, half of |A| a^2 on average: with A = -1 and a = 0.1 that is
    // 0.005 per unit of time, or 0.5 over a span of 100.
    const double span =
        double(Method(comparison, "perturbation")[QStringLiteral("samples")].toArray().size()) *
        settings[QStringLiteral("time-step")].toDouble();
    return std::fabs(settings[QStringLiteral("plant")].toArray()[0].toDouble()) * a * a / 2 * span;
}

// The perturbation method's averaged figures as its reports give them: of a
// run, or of the perturbation method of a comparison; `part` one of the
// theory's keys, `which` "predicted" or "measured" for the rate and the lag.
QJsonObject TheoryOf(const QJsonObject& report) {
    // The key "methods" tells a comparison's report from a single run's: in the first the averaged
    // figures lie within the perturbation method, in the second at the top level. Callers can thus
    // pass either kind.
    const QJsonObject theory =
        report.contains(QStringLiteral("methods"))
            ? Method(report, "perturbation")[QStringLiteral("theory")].toObject()
            : report[QStringLiteral("theory")].toObject();
    EXPECT_FALSE(theory.isEmpty()) << "no averaged figures";
    return theory;
}
double Theory(const QJsonObject& report, const char* part, const char* which = nullptr) {
    QJsonValue value = TheoryOf(report)[QLatin1String(part)];
    // Without `which` the part itself is the number, as with the gains and phases. The rate and
    // the drift lag are objects, so for them `which` is required; leaving it out fails the check
    // for a number below.
    if (which) {
        value = value.toObject()[QLatin1String(which)];
    }
    EXPECT_TRUE(value.isDouble()) << part << ' ' << (which ? which : "");
    return value.toDouble(std::nan(""));
}
// The demodulation phase that takes back the lag's and the filter's phase at w.
double TakenBackPhase(const QJsonObject& report) {
    // The two phases add up along the path of the signal, so the demodulation needs the negative
    // of their sum. For a plant phase of -0.5 and a filter lead of 0.2 that is 0.3.
    return -(Theory(report, "plant_phase") + Theory(report, "highpass_phase"));
}
// The largest x-hat - x_opt of a perturbation run: how far it overshoots the top.
double Overshoot(const QJsonObject& run) {
    // Starts from minus infinity and not from 0, so a run that stays below the top reports its
    // real, negative margin instead of a 0 that no sample had.
    double most = -std::numeric_limits<double>::infinity();
    for (const QJsonValue& v : run[QStringLiteral("samples")].toArray()) {
        const QJsonObject s = v.toObject();
        most = std::max(
            most, s[QStringLiteral("x_hat")].toDouble() - s[QStringLiteral("x_opt")].toDouble());
    }
    return most;
}
// The continuous high-pass filter at the run's frequency: its gain and phase
// lead, and how far the bilinear warp moves the frequency, (2/tau) tan(w tau/2)
// against w, in per cent.
double Setting(const QJsonObject& run, const char* name) {
    // Reads one numeric setting of the report by its name, the option's name without the dashes. A
    // setting that is not a number, such as a choice, reads as 0.
    return run[QStringLiteral("settings")].toObject()[QLatin1String(name)].toDouble();
}
double ContinuousHighPassGain(const QJsonObject& run) {
    const double w = Setting(run, "frequency");
    // The gain w / sqrt(w^2 + h^2) of a first-order high-pass with corner h: for w = 4 and h = 3
    // it is 0.8. The pages set it beside the gain that the program reports for its discrete
    // filter.
    return w / std::hypot(w, Setting(run, "highpass"));
}
double ContinuousHighPassPhase(const QJsonObject& run) {
    // The lead in radians, atan(h / w): it is small when the search frequency lies far above the
    // corner and grows towards a quarter turn as the corner rises. The frequency must not be 0.
    return std::atan(Setting(run, "highpass") / Setting(run, "frequency"));
}
double WarpPercent(const QJsonObject& run) {
    const double half = Setting(run, "frequency") * Setting(run, "time-step") / 2;
    // The warped frequency over w reduces to tan(half) / half, so the time step enters only
    // through `half`. For w = 1 and a step of 0.5, half is 0.25 and the ratio about 1.021, a shift
    // of 2.1 per cent. A frequency or step of 0 would divide by zero.
    return (std::tan(half) / half - 1) * 100;
}

// Runs of the default experiment with x in other units, with other time steps,
// and without the step rule's dead band.
const QStringList kScaledBy200 = {QStringLiteral("--plant"),     QStringLiteral("-0.000025,0.01,1"),
                                  QStringLiteral("--start-x"),   QStringLiteral("100"),
                                  QStringLiteral("--probe"),     QStringLiteral("120"),
                                  QStringLiteral("--threshold"), QStringLiteral("3")};
const QStringList kMilli = {QStringLiteral("--plant"),     QStringLiteral("-1000000,2000,1"),
                            QStringLiteral("--start-x"),   QStringLiteral("0.0005"),
                            QStringLiteral("--probe"),     QStringLiteral("0.0006"),
                            QStringLiteral("--threshold"), QStringLiteral("0.000015")};
// Series of runs, one per value of a setting.
const QStringList kSeeds = {QStringLiteral("--sweep"), QStringLiteral("seed=1:20:1")};
// The same --samples and --fraction values as in the single runs quoted as samples.se40 and
// samples.theory40, so that the scatter over the seeds can be set beside the standard error of one
// run. They have to be changed together.
const QStringList kSeeds40 = {QStringLiteral("--sweep"),    QStringLiteral("seed=1:20:1"),
                              QStringLiteral("--samples"),  QStringLiteral("40"),
                              QStringLiteral("--fraction"), QStringLiteral("0.125")};
// A sweep is start:end:step, so the rows are fractions 0.05, 0.1, 0.15, 0.2 and 0.25. The table
// below reads rows 0, 3 and 4; another start or step would leave those indices pointing at other
// fractions.
const QStringList kStabilitySeries = {QStringLiteral("--sweep"),
                                      QStringLiteral("fraction=0.05:0.25:0.05")};
// The series of exercises 13 and 14 solve by QR, so that every row is reliable.
const QStringList kLossSeries = {QStringLiteral("--solver"), QStringLiteral("qr"),
                                 QStringLiteral("--sweep"),
                                 QStringLiteral("fraction=0.01:0.1:0.01")};
// Row i has the drift 0.01 * i, so rows 1, 2 and 4 are drifts 0.01, 0.02 and 0.04. In kLossSeries,
// which starts at 0.01 and not at 0, row i has the fraction 0.01 * (i + 1).
const QStringList kDriftSeries = {QStringLiteral("--solver"), QStringLiteral("qr"),
                                  QStringLiteral("--sweep"), QStringLiteral("drift=0:0.05:0.01")};
// The time limit has to leave room for five passes, as the pages quote the last x of passes 1 to
// 5.
const QStringList kDiverging = {QStringLiteral("--threshold"), QStringLiteral("-1000000"),
                                QStringLiteral("--time-limit"), QStringLiteral("20")};
// The comparison of the two methods, and the perturbation method alone on the
// comparison's settings: without the lag and with the time scales well apart,
// as the averaging theory takes them; with far too large a gain.
const QString kComparisonSettings = QStringLiteral("comparison/compare.json");
// The slash in these names matters: the test that runs the program takes a name with a slash from
// the help folder itself, and a name without one from its exercises/ folder.
const QString kComparisonNoise = QStringLiteral("comparison/noise.json");
const QString kComparisonDrift = QStringLiteral("comparison/drift.json");
const QStringList kCompare = {QStringLiteral("--compare")};
// The comparison with the fit method's Jordan inversion, as in the main window.
const QStringList kCompareJordan = {QStringLiteral("--compare"), QStringLiteral("--solver"),
                                    QStringLiteral("jordan")};
// Runs the perturbation method alone, so the report has its samples at the top level, where
// EstimateAt() looks for them. The gain that AveragedRate() needs is read back from the report, so
// theory and run cannot drift apart when a value here changes.
const QStringList kAveraging = {QStringLiteral("--method"),   QStringLiteral("perturbation"),
                                QStringLiteral("--lag"),      QStringLiteral("off"),
                                QStringLiteral("--phase"),    QStringLiteral("-0.1"),
                                QStringLiteral("--highpass"), QStringLiteral("0.1"),
                                QStringLiteral("--gain"),     QStringLiteral("0.25")};
// Long enough for the last half of the samples to lie well after the start, so that their mean
// error shows the lasting lag and not the approach to the top.
const QStringList kLongDrift = {QStringLiteral("--method"), QStringLiteral("perturbation"),
                                QStringLiteral("--time-limit"), QStringLiteral("600")};
const QStringList kUnstable = {QStringLiteral("--method"), QStringLiteral("perturbation"),
                               QStringLiteral("--gain"), QStringLiteral("50")};
// Starts at x = 1, the top of a plant -1,2,1, and without the lag. With no way to go, what the
// perturbation method loses is the cost of its search signal, which DitherLoss() computes for
// comparison.
const QStringList kFromTheTop = {QStringLiteral("--compare"), QStringLiteral("--start-x"),
                                 QStringLiteral("1"), QStringLiteral("--lag"),
                                 QStringLiteral("off")};
// Built from the list above it. Constants of one file are initialised in the order in which they
// are written, so a list that extends another has to stand below it.
const QStringList kFromTheTopWider =
    kFromTheTop + QStringList{QStringLiteral("--amplitude"), QStringLiteral("0.2")};
const QStringList kSeed3 = {QStringLiteral("--compare"), QStringLiteral("--seed"),
                            QStringLiteral("3")};
const QStringList kSeed4 = {QStringLiteral("--compare"), QStringLiteral("--seed"),
                            QStringLiteral("4")};
// The common base of the runs whose averaged figures the pages quote; the lists below and
// TheoryWith() add options to it. A change here moves all of those numbers at once.
const QStringList kTheoryRun = {QStringLiteral("--method"), QStringLiteral("perturbation"),
                                QStringLiteral("--time-limit"), QStringLiteral("300")};
const QStringList kTheoryApart =
    kTheoryRun + QStringList{QStringLiteral("--highpass"), QStringLiteral("0.6"),
                             QStringLiteral("--phase"), QStringLiteral("0.5")};
const QStringList kTheoryExact =
    kTheoryRun + QStringList{QStringLiteral("--integration"), QStringLiteral("exact")};
// Adds one option and its value to the end of the common base, for runs that differ from it in a
// single setting.
QStringList TheoryWith(const char* option, const char* value) {
    return kTheoryRun + QStringList{QLatin1String(option), QLatin1String(value)};
}
// The drift given here comes after the settings file on the command line, so drift.json supplies
// the rest of the experiment. kDrift4 is the same run with four times the drift, for which
// DriftLag() gives four times the lag at an equal rate.
const QStringList kDrift1 = {QStringLiteral("--compare"), QStringLiteral("--drift"),
                             QStringLiteral("0.001")};
const QStringList kDrift4 = {QStringLiteral("--compare"), QStringLiteral("--drift"),
                             QStringLiteral("0.004")};

const std::map<QString, Quoted>& QuotedNumbers() {
    // Built once, on first use. The key is the KEY of the page's span. QuotedNumbersAreTheRunsOwn
    // ties table and pages together both ways: a key on a page without an entry fails, and so does
    // an entry that no page quotes. A new number therefore needs its entry here and a span in each
    // language.
    static const std::map<QString, Quoted> quoted = {
        {QStringLiteral("default.xstar1"), {{}, {}, [](auto& r) { return XStar(r, 1); }, 2}},
        {QStringLiteral("default.det1"), {{}, {}, [](auto& r) { return Determinant(r, 1); }, 2}},
        {QStringLiteral("default.r2"), {{}, {}, [](auto& r) { return Stat(r, 1, "r2"); }, 4}},
        {QStringLiteral("default.sigma"), {{}, {}, [](auto& r) { return Stat(r, 1, "sigma"); }, 3}},
        {QStringLiteral("default.se"),
         {{}, {}, [](auto& r) { return Stat(r, 1, "x_star_se"); }, 3}},
        {QStringLiteral("mark.fraction"), {{}, {}, [](auto&) { return kMarkFraction; }, 1}},
        {QStringLiteral("default.xstar1exact"), {{}, {}, [](auto& r) { return XStar(r, 1); }, -2}},
        {QStringLiteral("default.xqr1"),
         {{}, {}, [](auto& r) { return Stat(r, 1, "x_star_qr"); }, -2}},
        {QStringLiteral("noise.xj11"),
         {kComparisonNoise, {}, [](auto& r) { return Stat(r, 11, "x_star_jordan"); }, 3}},
        {QStringLiteral("noise.xqr11"),
         {kComparisonNoise, {}, [](auto& r) { return Stat(r, 11, "x_star_qr"); }, 4}},
        {QStringLiteral("noise.miss11"),
         {kComparisonNoise, {}, [](auto& r) { return XStarMiss(r, 11); }, 3}},
        {QStringLiteral("noise.limit11"),
         {kComparisonNoise,
          {},
          [](auto& r) { return kMarkFraction * Stat(r, 11, "x_star_se"); },
          -1}},
        {QStringLiteral("converge.miss4"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return XStarMiss(r, 4); }, -1}},
        {QStringLiteral("converge.limit4"),
         {QStringLiteral("converge.json"),
          {},
          [](auto& r) { return kMarkFraction * Stat(r, 4, "x_star_se"); },
          4}},
        {QStringLiteral("converge.miss5"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return XStarMiss(r, 5); }, -1}},
        {QStringLiteral("converge.limit5"),
         {QStringLiteral("converge.json"),
          {},
          [](auto& r) { return kMarkFraction * Stat(r, 5, "x_star_se"); },
          -1}},
        {QStringLiteral("converge.cond4"),
         {QStringLiteral("converge.json"),
          {},
          [](auto& r) { return Stat(r, 4, "condition"); },
          -1}},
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
        {QStringLiteral("far.centred1"),
         {QStringLiteral("far_from_zero.json"),
          {},
          [](auto& r) { return CentredCondition(r, 1); },
          0}},
        {QStringLiteral("default.det2"), {{}, {}, [](auto& r) { return Determinant(r, 2); }, 15}},
        {QStringLiteral("converge.check4"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return CheckCell(r, 4, 0, 0); }, 4}},
        {QStringLiteral("converge.check4off"),
         {QStringLiteral("converge.json"),
          {},
          [](auto& r) { return LargestOffDiagonal(r, 4); },
          4}},
        {QStringLiteral("scaled.cond1"),
         {{}, kScaledBy200, [](auto& r) { return Stat(r, 1, "condition"); }, -1}},
        {QStringLiteral("scaled.xstar1"),
         {{}, kScaledBy200, [](auto& r) { return XStar(r, 1); }, -2}},
        {QStringLiteral("milli.det1"), {{}, kMilli, [](auto& r) { return Determinant(r, 1); }, 15}},
        {QStringLiteral("milli.xstar1"), {{}, kMilli, [](auto& r) { return XStar(r, 1); }, -2}},
        {QStringLiteral("h025.xstar1"),
         {{},
          {QStringLiteral("--time-step"), QStringLiteral("0.25")},
          [](auto& r) { return XStar(r, 1); },
          2}},
        {QStringLiteral("h1.qlast"),
         {{},
          {QStringLiteral("--time-step"), QStringLiteral("1")},
          [](auto& r) { return LastQ(r, 1); },
          2}},
        {QStringLiteral("diverge.x1"), {{}, kDiverging, [](auto& r) { return LastX(r, 1); }, 1}},
        {QStringLiteral("diverge.x2"), {{}, kDiverging, [](auto& r) { return LastX(r, 2); }, 1}},
        {QStringLiteral("diverge.x3"), {{}, kDiverging, [](auto& r) { return LastX(r, 3); }, 1}},
        {QStringLiteral("diverge.x4"), {{}, kDiverging, [](auto& r) { return LastX(r, 4); }, 0}},
        {QStringLiteral("diverge.x5"), {{}, kDiverging, [](auto& r) { return LastX(r, 5); }, 0}},
        {QStringLiteral("drift_nolag.q2"),
         {{},
          {QStringLiteral("--lag"), QStringLiteral("off"), QStringLiteral("--drift"),
           QStringLiteral("0.3")},
          [](auto& r) { return Coefficient(r, 1, 2); },
          2}},
        {QStringLiteral("drift_nolag.xstar1"),
         {{},
          {QStringLiteral("--lag"), QStringLiteral("off"), QStringLiteral("--drift"),
           QStringLiteral("0.3")},
          [](auto& r) { return XStar(r, 1); },
          1}},
        {QStringLiteral("drift_nolag.te1"),
         {{},
          {QStringLiteral("--lag"), QStringLiteral("off"), QStringLiteral("--drift"),
           QStringLiteral("0.3")},
          [](auto& r) { return Tracking(r, 1); },
          2}},
        {QStringLiteral("noise.sigma"),
         {QStringLiteral("noise.json"), {}, [](auto& r) { return Stat(r, 1, "sigma"); }, 3}},
        {QStringLiteral("converge_noise.x5"),
         {QStringLiteral("converge.json"),
          {QStringLiteral("--noise"), QStringLiteral("0.01")},
          [](auto& r) { return LastX(r, 5); },
          3}},
        {QStringLiteral("converge_noise.se5"),
         {QStringLiteral("converge.json"),
          {QStringLiteral("--noise"), QStringLiteral("0.01")},
          [](auto& r) { return Stat(r, 5, "x_star_se"); },
          -1}},
        {QStringLiteral("samples.theory10"),
         {QStringLiteral("samples.json"), {}, [](auto& r) { return TheoreticalSe(r, 1); }, 4}},
        {QStringLiteral("samples.theory40"),
         {QStringLiteral("samples.json"),
          {QStringLiteral("--samples"), QStringLiteral("40"), QStringLiteral("--fraction"),
           QStringLiteral("0.125")},
          [](auto& r) { return TheoreticalSe(r, 1); },
          4}},
        {QStringLiteral("samples.first40"),
         {QStringLiteral("samples.json"),
          {QStringLiteral("--samples"), QStringLiteral("40"), QStringLiteral("--fraction"),
           QStringLiteral("0.125")},
          [](auto& r) { return FirstX(r, 1); },
          3}},
        {QStringLiteral("default.without_first"),
         {{}, {}, [](auto& r) { return XStarWithoutFirst(r, 1); }, -2}},
        {QStringLiteral("far.det1"),
         {QStringLiteral("far_from_zero.json"), {}, [](auto& r) { return Determinant(r, 1); }, 0}},
        {QStringLiteral("far.check1"),
         {QStringLiteral("far_from_zero.json"),
          {},
          [](auto& r) { return CheckCell(r, 1, 0, 2); },
          2}},
        {QStringLiteral("converge.q2_4"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return Coefficient(r, 4, 2); }, 2}},
        {QStringLiteral("converge.se4"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return Stat(r, 4, "x_star_se"); }, 3}},
        {QStringLiteral("converge.te1"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return Tracking(r, 1); }, 3}},
        {QStringLiteral("converge.te2"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return Tracking(r, 2); }, 4}},
        {QStringLiteral("converge.te3"),
         {QStringLiteral("converge.json"), {}, [](auto& r) { return Tracking(r, 3); }, 4}},
        {QStringLiteral("stability.x1"),
         {QStringLiteral("stability.json"), {}, [](auto& r) { return LastX(r, 1); }, 1}},
        {QStringLiteral("stability.x2"),
         {QStringLiteral("stability.json"), {}, [](auto& r) { return LastX(r, 2); }, 2}},
        {QStringLiteral("stability.x3"),
         {QStringLiteral("stability.json"), {}, [](auto& r) { return LastX(r, 3); }, 3}},
        {QStringLiteral("drift_down.q2_2"),
         {QStringLiteral("drift_down.json"), {}, [](auto& r) { return Coefficient(r, 2, 2); }, 3}},
        {QStringLiteral("drift_down.xstar2"),
         {QStringLiteral("drift_down.json"), {}, [](auto& r) { return XStar(r, 2); }, 3}},
        {QStringLiteral("samples.sd10"),
         {QStringLiteral("samples.json"), kSeeds, [](auto& r) { return Spread(r, "x_star_sd"); },
          3}},
        {QStringLiteral("samples.semean10"),
         {QStringLiteral("samples.json"), kSeeds,
          [](auto& r) { return Spread(r, "x_star_se_mean"); }, 3}},
        {QStringLiteral("samples.sd40"),
         {QStringLiteral("samples.json"), kSeeds40, [](auto& r) { return Spread(r, "x_star_sd"); },
          3}},
        {QStringLiteral("samples.semean40"),
         {QStringLiteral("samples.json"), kSeeds40,
          [](auto& r) { return Spread(r, "x_star_se_mean"); }, 3}},
        {QStringLiteral("stability.loss_g2"),
         {QStringLiteral("stability.json"), kStabilitySeries,
          [](auto& r) { return SeriesRow(r, 3, "search_loss"); }, 1}},
        {QStringLiteral("stability.loss_g25"),
         {QStringLiteral("stability.json"), kStabilitySeries,
          [](auto& r) { return SeriesRow(r, 4, "search_loss"); }, 0}},
        {QStringLiteral("stability.loss_g05"),
         {QStringLiteral("stability.json"), kStabilitySeries,
          [](auto& r) { return SeriesRow(r, 0, "search_loss"); }, 2}},
        {QStringLiteral("losses.g02"),
         {QStringLiteral("losses.json"), kLossSeries,
          [](auto& r) { return ReliableSeriesRow(r, 0, "search_loss"); }, 2}},
        {QStringLiteral("losses.g12"),
         {QStringLiteral("losses.json"), kLossSeries,
          [](auto& r) { return ReliableSeriesRow(r, 5, "search_loss"); }, 2}},
        {QStringLiteral("tracking.lag1"),
         {QStringLiteral("tracking.json"),
          {QStringLiteral("--solver"), QStringLiteral("qr"), QStringLiteral("--drift"),
           QStringLiteral("0.01")},
          WorkingLag,
          2}},
        {QStringLiteral("tracking.lag2"),
         {QStringLiteral("tracking.json"),
          {QStringLiteral("--solver"), QStringLiteral("qr"), QStringLiteral("--drift"),
           QStringLiteral("0.02")},
          WorkingLag,
          2}},
        {QStringLiteral("losses.g14"),
         {QStringLiteral("losses.json"), kLossSeries,
          [](auto& r) { return ReliableSeriesRow(r, 6, "search_loss"); }, 2}},
        {QStringLiteral("losses.g2"),
         {QStringLiteral("losses.json"), kLossSeries,
          [](auto& r) { return ReliableSeriesRow(r, 9, "search_loss"); }, 2}},
        {QStringLiteral("tracking.v1"),
         {QStringLiteral("tracking.json"), kDriftSeries,
          [](auto& r) { return ReliableSeriesRow(r, 1, "tracking_error"); }, 2}},
        {QStringLiteral("tracking.v2"),
         {QStringLiteral("tracking.json"), kDriftSeries,
          [](auto& r) { return ReliableSeriesRow(r, 2, "tracking_error"); }, 2}},
        {QStringLiteral("tracking.v4"),
         {QStringLiteral("tracking.json"), kDriftSeries,
          [](auto& r) { return ReliableSeriesRow(r, 4, "tracking_error"); }, 2}},
        {QStringLiteral("pert.x40"),
         {kComparisonSettings, kAveraging, [](auto& r) { return EstimateAt(r, 40); }, 3}},
        {QStringLiteral("pert.theory40"),
         {kComparisonSettings, kAveraging, [](auto& r) { return AveragedEstimate(r, 40); }, 3}},
        {QStringLiteral("pert.x100"),
         {kComparisonSettings, kAveraging, [](auto& r) { return EstimateAt(r, 100); }, 3}},
        {QStringLiteral("pert.theory100"),
         {kComparisonSettings, kAveraging, [](auto& r) { return AveragedEstimate(r, 100); }, 3}},
        {QStringLiteral("pert.drift_theory"), {kComparisonDrift, kCompare, DriftLag, 3}},
        {QStringLiteral("pert.drift_long"),
         {kComparisonDrift, kLongDrift, MeanErrorOverLastHalf, 3}},
        {QStringLiteral("pert.unstable_n"),
         {kComparisonSettings, kUnstable,
          [](auto& r) {
              // The number of samples only means something if the run was stopped by the overflow.
              // The ending is checked too, or a run that went on to its time limit could pass with
              // a count that says something else.
              EXPECT_EQ(r[QStringLiteral("ending")].toString(),
                        QStringLiteral("Floating point overflow."));
              return double(r[QStringLiteral("samples")].toArray().size());
          },
          0}},
        {QStringLiteral("pert.loss_top"),
         {{}, kFromTheTop, [](auto& r) { return Figure(r, "perturbation", "search_loss"); }, 3}},
        {QStringLiteral("pert.loss_theory"), {{}, kFromTheTop, DitherLoss, 3}},
        {QStringLiteral("pert.top_n"),
         {{}, kFromTheTop, [](auto& r) { return SampleCount(r, "perturbation"); }, 0}},
        {QStringLiteral("cmp.n"),
         {{}, kCompare, [](auto& r) { return SampleCount(r, "perturbation"); }, 0}},
        {QStringLiteral("pert.loss_top02"),
         {{},
          kFromTheTopWider,
          [](auto& r) { return Figure(r, "perturbation", "search_loss"); },
          2}},
        {QStringLiteral("cmpj.rms1"),
         {{}, kCompareJordan, [](auto& r) { return Figure(r, "fit", "rms_error"); }, 4}},
        {QStringLiteral("cmpj.rms0"),
         {{},
          kCompareJordan + QStringList{QStringLiteral("--plant"), QStringLiteral("-1,0,2"),
                                       QStringLiteral("--start-x"), QStringLiteral("-0.5"),
                                       QStringLiteral("--probe"), QStringLiteral("0")},
          [](auto& r) { return Figure(r, "fit", "rms_error"); },
          4}},
        {QStringLiteral("cmpj.rms2"),
         {{},
          kCompareJordan + QStringList{QStringLiteral("--plant"), QStringLiteral("-1,4,-2"),
                                       QStringLiteral("--start-x"), QStringLiteral("1.5"),
                                       QStringLiteral("--probe"), QStringLiteral("2")},
          [](auto& r) { return Figure(r, "fit", "rms_error"); },
          3}},
        {QStringLiteral("cmp.fit_settle"),
         {{}, kCompare, [](auto& r) { return Figure(r, "fit", "settle_time"); }, 1}},
        {QStringLiteral("cmp.pert_settle"),
         {{}, kCompare, [](auto& r) { return Figure(r, "perturbation", "settle_time"); }, 1}},
        {QStringLiteral("cmp.fit_rms"),
         {{}, kCompare, [](auto& r) { return Figure(r, "fit", "rms_error"); }, 4}},
        {QStringLiteral("cmp.pert_rms"),
         {{}, kCompare, [](auto& r) { return Figure(r, "perturbation", "rms_error"); }, 4}},
        {QStringLiteral("cmp.fit_loss"),
         {{}, kCompare, [](auto& r) { return Figure(r, "fit", "search_loss"); }, 2}},
        {QStringLiteral("cmp.pert_loss"),
         {{}, kCompare, [](auto& r) { return Figure(r, "perturbation", "search_loss"); }, 2}},
        {QStringLiteral("noise.pert_rms"),
         {kComparisonNoise, kCompare,
          [](auto& r) { return Figure(r, "perturbation", "rms_error"); }, 4}},
        {QStringLiteral("noise.pert_settle"),
         {kComparisonNoise, kCompare,
          [](auto& r) { return Figure(r, "perturbation", "settle_time"); }, 1}},
        {QStringLiteral("noise.pert_loss"),
         {kComparisonNoise, kCompare,
          [](auto& r) { return Figure(r, "perturbation", "search_loss"); }, 2}},
        {QStringLiteral("noise.fit_rms"),
         {kComparisonNoise, kCompare, [](auto& r) { return Figure(r, "fit", "rms_error"); }, 3}},
        {QStringLiteral("noise.fit_end"),
         {kComparisonNoise, kCompare, [](auto& r) { return FinalError(r, "fit"); }, 3}},
        {QStringLiteral("noise.fit_loss"),
         {kComparisonNoise, kCompare, [](auto& r) { return Figure(r, "fit", "search_loss"); }, 2}},
        {QStringLiteral("noise.span11"),
         {kComparisonNoise, {}, [](auto& r) { return PassSpan(r, 11); }, -1}},
        {QStringLiteral("noise.se11"),
         {kComparisonNoise, {}, [](auto& r) { return Stat(r, 11, "x_star_se"); }, -1}},
        {QStringLiteral("noise3.fit_rms"),
         {kComparisonNoise, kSeed3, [](auto& r) { return Figure(r, "fit", "rms_error"); }, 0}},
        {QStringLiteral("noise3.pert_rms"),
         {kComparisonNoise, kSeed3, [](auto& r) { return Figure(r, "perturbation", "rms_error"); },
          4}},
        {QStringLiteral("noise4.fit_rms"),
         {kComparisonNoise, kSeed4, [](auto& r) { return Figure(r, "fit", "rms_error"); }, 4}},
        {QStringLiteral("noise4.pert_rms"),
         {kComparisonNoise, kSeed4, [](auto& r) { return Figure(r, "perturbation", "rms_error"); },
          4}},
        {QStringLiteral("drift.fit_rms"),
         {kComparisonDrift, kCompare, [](auto& r) { return Figure(r, "fit", "rms_error"); }, 4}},
        {QStringLiteral("drift.pert_rms"),
         {kComparisonDrift, kCompare,
          [](auto& r) { return Figure(r, "perturbation", "rms_error"); }, 4}},
        {QStringLiteral("drift.fit_loss"),
         {kComparisonDrift, kCompare, [](auto& r) { return Figure(r, "fit", "search_loss"); }, 2}},
        {QStringLiteral("drift.pert_loss"),
         {kComparisonDrift, kCompare,
          [](auto& r) { return Figure(r, "perturbation", "search_loss"); }, 2}},
        {QStringLiteral("drift1.theory"), {kComparisonDrift, kDrift1, DriftLag, 3}},
        {QStringLiteral("drift1.fit_rms"),
         {kComparisonDrift, kDrift1, [](auto& r) { return Figure(r, "fit", "rms_error"); }, 2}},
        {QStringLiteral("drift4.theory"), {kComparisonDrift, kDrift4, DriftLag, 3}},
        {QStringLiteral("theory.g_gain"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "plant_gain"); }, 0}},
        {QStringLiteral("theory.g_phase"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "plant_phase"); }, 0}},
        {QStringLiteral("theory.h_gain"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "highpass_gain"); }, 4}},
        {QStringLiteral("theory.h_phase"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "highpass_phase"); }, 3}},
        {QStringLiteral("theory.theta"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "phase_error"); }, 3}},
        {QStringLiteral("theory.rate"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "rate", "predicted"); }, 4}},
        {QStringLiteral("theory.rate_run"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "rate", "measured"); }, 4}},
        {QStringLiteral("theory.phi"), {{}, kTheoryRun, TakenBackPhase, 3}},
        {QStringLiteral("theory.apart_rate"),
         {{}, kTheoryApart, [](auto& r) { return Theory(r, "rate", "predicted"); }, 4}},
        {QStringLiteral("theory.apart_rate_run"),
         {{}, kTheoryApart, [](auto& r) { return Theory(r, "rate", "measured"); }, 4}},
        {QStringLiteral("exact.g_gain"),
         {{}, kTheoryExact, [](auto& r) { return Theory(r, "plant_gain"); }, 3}},
        {QStringLiteral("exact.g_phase"),
         {{}, kTheoryExact, [](auto& r) { return Theory(r, "plant_phase"); }, 2}},
        {QStringLiteral("exact.phi"), {{}, kTheoryExact, TakenBackPhase, 2}},
        {QStringLiteral("lowpass.over02"), {{}, TheoryWith("--lowpass", "0.2"), Overshoot, 4}},
        {QStringLiteral("lowpass.over01"), {{}, TheoryWith("--lowpass", "0.1"), Overshoot, 3}},
        {QStringLiteral("lowpass.over005"), {{}, TheoryWith("--lowpass", "0.05"), Overshoot, 3}},
        {QStringLiteral("start.far_n"),
         {{},
          TheoryWith("--start-x", "-1"),
          [](auto& r) {
              // Here too the count is the point at which the run broke off, so the reason for
              // breaking off belongs to the quoted fact.
              EXPECT_EQ(r[QStringLiteral("ending")].toString(),
                        QStringLiteral("Floating point overflow."));
              return double(r[QStringLiteral("samples")].toArray().size());
          },
          0}},
        {QStringLiteral("hp.gain"),
         {{}, kTheoryRun, [](auto& r) { return Theory(r, "highpass_gain"); }, 4}},
        {QStringLiteral("hp.gain_cont"), {{}, kTheoryRun, ContinuousHighPassGain, 4}},
        {QStringLiteral("hp.phase_cont"), {{}, kTheoryRun, ContinuousHighPassPhase, 3}},
        {QStringLiteral("hp.warp"), {{}, kTheoryRun, WarpPercent, 1}},
        {QStringLiteral("pert.drift_pred"),
         {kComparisonDrift, kCompare, [](auto& r) { return Theory(r, "drift_lag", "predicted"); },
          3}},
        {QStringLiteral("pert.drift_mean"),
         {kComparisonDrift, kCompare, [](auto& r) { return Theory(r, "drift_lag", "measured"); },
          3}},
        {QStringLiteral("drift1.pert_mean"),
         {kComparisonDrift, kDrift1, [](auto& r) { return Theory(r, "drift_lag", "measured"); },
          3}},
        {QStringLiteral("drift4.pert_mean"),
         {kComparisonDrift, kDrift4, [](auto& r) { return Theory(r, "drift_lag", "measured"); },
          3}},
    };
    return quoted;
}

// The number as the page of `language` writes it.
QString AsQuoted(double value, int decimals, const QString& language) {
    QString text;
    if (decimals == -1) {
        // The power of ten that leaves one digit before the point. For 0.00032 the logarithm is
        // about -3.49, its floor -4, and the mantissa 3.2. The value must not be 0, which has no
        // logarithm.
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        const double mantissa = value / std::pow(10.0, exponent);
        // A mantissa within 0.05 of a whole number is written without a decimal: 2.03 becomes "2",
        // while 2.06 becomes "2.1". The pages must follow the same rule, as the texts are compared
        // character by character.
        text = std::fabs(mantissa - std::round(mantissa)) < 0.05
                   ? QString::number(std::lround(mantissa))
                   : QString::number(mantissa, 'f', 1);
        text += QStringLiteral("·10<sup>%1</sup>").arg(exponent);
    } else if (decimals == -2) {
        // Fifteen significant digits, with trailing zeros dropped: enough to show how far a
        // computed x* is from a round value, and still within what a double holds for any decimal
        // number.
        text = QString::number(value, 'g', 15);
    } else {
        text = QString::number(value, 'f', decimals);
    }
    // Whole parts of five digits and more in groups of three: a non-breaking
    // space in Russian, a comma in English.
    const QString separator =
        language == QStringLiteral("ru") ? QStringLiteral("&nbsp;") : QStringLiteral(",");
    // Only fixed-point numbers are grouped, and only from 10000 on, so 9999 stays in one piece.
    // The two special formats are left as they are.
    if (decimals >= 0 && std::fabs(value) >= 10000) {
        // Grouping counts from the end of the whole part: the decimal point, or the end of the
        // text when there are no decimals.
        qsizetype end = text.indexOf(u'.');
        if (end < 0) {
            end = text.size();
        }
        const qsizetype begin = text.startsWith(u'-') ? 1 : 0;
        // Goes from right to left, so an insertion doesn't move the places still to come. In
        // 1234567.8 the marks go in at 4 and then at 1, giving 1|234|567.8. In -123456 the loop
        // stops at `begin`, so no mark lands right after the minus sign.
        for (qsizetype at = end - 3; at > begin; at -= 3) {
            // A placeholder stands in for the separator until the end. It keeps the separator's
            // own characters out of the replacements of minus and point that come next.
            text.insert(at, u'\x01');
        }
    }
    // The pages use the typographic minus. This comes after the grouping, which looks for the
    // plain one, and it also covers a negative exponent inside the <sup>.
    text.replace(u'-', QChar(0x2212));
    if (language == QStringLiteral("ru")) {
        text.replace(u'.', u',');
    }
    text.replace(u'\x01', separator);
    return text;
}

TEST_F(HelpTest, QuotedNumbersAreTheRunsOwn) {
    std::map<QString, QJsonObject> runs;
    // Runs the program for an entry and keeps the parsed report, so that entries with the same
    // command line share one run. The reference it returns stays good while later runs are added,
    // because inserting into a std::map moves no elements.
    auto run = [&runs](const Quoted& q) -> const QJsonObject& {
        QStringList args = {QStringLiteral("--run"), QStringLiteral("--format"),
                            QStringLiteral("json")};
        if (!q.exercise.isEmpty()) {
            args << QStringLiteral("--settings")
                 << HelpFolder() +
                        (q.exercise.contains(u'/') ? QStringLiteral("/")
                                                   : QStringLiteral("/exercises/")) +
                        q.exercise;
        }
        args << q.args;
        // The whole command line is the key, settings file included. Two entries share a run only
        // when their options are equal in content and order.
        const QString key = args.join(u' ');
        if (!runs.contains(key)) {
            const ProgramResult result = RunProgram(QStringLiteral(EXTREMUM_PROGRAM), args);
            // Status 3 is accepted beside 0, since some quoted runs are meant to end in an error,
            // such as an overflow. Any other status fails and shows what the program wrote to its
            // error output.
            EXPECT_TRUE(result.status == 0 || result.status == 3) << result.err.toStdString();
            runs[key] = QJsonDocument::fromJson(result.out).object();
        }
        return runs[key];
    };
    // Group 1 is the key, group 2 the number as written. Group 2 is matched up to the nearest
    // closing </span>, so it may contain markup such as <sup>. The dot does not match a line
    // break: a mark split over two lines would not be found.
    static const QRegularExpression mark(
        QStringLiteral(R"re(<span class="run ([a-z0-9_.]+)">(.*?)</span>)re"));
    QStringList used;
    std::map<QString, QStringList> usedIn;  // by language
    for (const QString& language : kLanguages) {
        for (const QString& page : kPages) {
            for (const QRegularExpressionMatch& m : mark.globalMatch(ReadPage(language, page))) {
                const QString key = m.captured(1);
                SCOPED_TRACE((language + u'/' + page + u' ' + key).toStdString());
                const auto found = QuotedNumbers().find(key);
                // Fatal, as the iterator is dereferenced next. The test stops at the first unknown
                // key, and the trace names the language, the page and the key.
                ASSERT_NE(found, QuotedNumbers().end()) << "a number no test checks";
                const Quoted& q = found->second;
                // The comparison is of text and not of values, so rounding, number of decimals,
                // separators and minus sign all have to be as AsQuoted() writes them. When a
                // change in the program moves a number, the page has to be edited in both
                // languages.
                EXPECT_EQ(m.captured(2).toStdString(),
                          AsQuoted(q.value(run(q)), q.decimals, language).toStdString());
                used << key;
                usedIn[language] << key;
            }
        }
    }
    // Each language quotes the same numbers.
    for (const auto& [language, keys] : usedIn) {
        const QString other =
            language == QStringLiteral("ru") ? QStringLiteral("en") : QStringLiteral("ru");
        for (const QString& key : keys) {
            // Looking up the other language adds an empty list if it quotes nothing at all. That
            // is harmless inside this loop, since inserting into a std::map leaves its iterators
            // valid, and each key is then reported.
            EXPECT_TRUE(usedIn[other].contains(key))
                << key.toStdString() << " is quoted in " << language.toStdString() << " only";
        }
    }
    for (const auto& [key, q] : QuotedNumbers()) {
        // An entry whose number was taken off the pages would otherwise stay behind and go
        // unnoticed.
        EXPECT_TRUE(used.contains(key)) << key.toStdString() << " is quoted nowhere";
    }
}

// The comparison's exercises: each link to a settings file of the comparison,
// the same in both languages, runs both methods with `--compare` to the ending
// its page names; every settings file of the comparison but its own is linked.
TEST_F(HelpTest, EveryComparisonExerciseRunsBothMethodsAsItsPageSays) {
    // The same markup as in Exercises(), but for links into ../comparison/. It is applied to all
    // the pages, so an exercise of the comparison may stand on any of them; the order is that of
    // kPages and then of the page.
    static const QRegularExpression exercise(QStringLiteral(
        R"re(href="\.\./comparison/([^"]+\.json)">[^<]*</a>\.\s*<span class="ending ([a-z-]+)">)re"));
    std::map<QString, QList<Exercise>> byLanguage;
    for (const QString& language : kLanguages) {
        for (const QString& page : kPages) {
            for (const QRegularExpressionMatch& m :
                 exercise.globalMatch(ReadPage(language, page))) {
                byLanguage[language].append({m.captured(1), m.captured(2)});
            }
        }
    }
    // A reference into the map. The lookup of "en" below may add an element, which does not
    // disturb references to the others.
    const QList<Exercise>& exercises = byLanguage[QStringLiteral("ru")];
    ASSERT_GE(exercises.size(), 2);
    ASSERT_EQ(byLanguage[QStringLiteral("en")].size(), exercises.size());
    const QString folder = HelpFolder() + QStringLiteral("/comparison/");
    // Runs a comparison and returns its report. Without a file the program uses its own settings
    // for a comparison, the base that the exercises are measured against. Status 0 is required
    // here: no ending with an error is expected.
    const auto compare = [&folder](const QString& file) {
        QStringList args = {QStringLiteral("--run"), QStringLiteral("--compare"),
                            QStringLiteral("--format"), QStringLiteral("json")};
        if (!file.isEmpty()) {
            args << QStringLiteral("--settings") << folder + file;
        }
        const ProgramResult result = RunProgram(QStringLiteral(EXTREMUM_PROGRAM), args);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out).object();
    };
    const QJsonObject preset = compare({})[QStringLiteral("settings")].toObject();
    QStringList files;
    for (int i = 0; i < exercises.size(); ++i) {
        const Exercise& e = exercises[i];
        SCOPED_TRACE(e.file.toStdString());
        EXPECT_EQ(byLanguage[QStringLiteral("en")][i].file.toStdString(), e.file.toStdString());
        EXPECT_EQ(byLanguage[QStringLiteral("en")][i].ending.toStdString(), e.ending.toStdString());
        files << e.file;
        const QJsonObject report = compare(e.file);
        // Compared as the program reports its settings and not as the files are written, so a file
        // that merely spells out the preset values is caught too.
        EXPECT_NE(report[QStringLiteral("settings")].toObject(), preset)
            << "the exercise changes nothing";
        for (const char* method : {"fit", "perturbation"}) {
            // The ending is null in the report when a method ran to its time limit, and a text
            // otherwise. A method that is missing gives an undefined value, which is not null, so
            // it can't pass for a time limit.
            const QJsonValue ending = Method(report, method)[QStringLiteral("ending")];
            if (e.ending == QStringLiteral("time-limit")) {
                EXPECT_TRUE(ending.isNull()) << method << ": " << ending.toString().toStdString();
            } else {
                ADD_FAILURE() << "an ending the test does not know: " << e.ending.toStdString();
            }
        }
    }
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        // compare.json is exempt because it is the comparison's own settings file and not an
        // exercise; each other file in the folder must be linked from a page.
        EXPECT_TRUE(file == QStringLiteral("compare.json") || files.contains(file))
            << file.toStdString();
    }
}

// The teacher's table of the variants is the rule's own: every row's plant,
// start x and top, in the page's number format, as VariantOf() gives them.
TEST_F(HelpTest, VariantTableIsTheRulesOwn) {
    // The table spans many lines, so here the dot has to match line breaks too. The shortest match
    // ends it at the first </table>.
    static const QRegularExpression table(
        QStringLiteral(R"re(<table class="variants"[^>]*>(.*?)</table>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    // Matches only rows made up of plain <td> cells, so a heading row of <th> cells is passed over
    // without a special case. A cell with markup inside would take its row out of the match, and
    // the count of rows at the end would show it.
    static const QRegularExpression row(QStringLiteral(R"re(<tr>((?:<td>[^<]*</td>)+)</tr>)re"));
    static const QRegularExpression cell(QStringLiteral(R"re(<td>([^<]*)</td>)re"));
    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const QRegularExpressionMatch found =
            table.match(ReadPage(language, QStringLiteral("answers.html")));
        ASSERT_TRUE(found.hasMatch());
        int rows = 0;
        for (const QRegularExpressionMatch& r : row.globalMatch(found.captured(1))) {
            QStringList cells;
            for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1))) {
                cells << c.captured(1);
            }
            // The number, the kind of extremum and six values. Fatal, because the cells are read
            // by index up to 7.
            ASSERT_EQ(cells.size(), 8);
            const int n = cells[0].toInt();
            SCOPED_TRACE(n);
            // Counts the rows and checks the numbering in one step: the first row must be 1, the
            // next 2, and so on, so a row that is missing, doubled or out of place fails.
            EXPECT_EQ(n, ++rows);  // every variant from 1 on, in order
            const VariantSettings v = VariantOf(n);
            const bool ru = language == QStringLiteral("ru");
            EXPECT_EQ(cells[1],
                      v.maximum ? (ru ? "максимум" : "maximum") : (ru ? "минимум" : "minimum"));
            // In the order of the table's columns from the third on: value i belongs to cell i +
            // 2. Rearranging the columns on the page means rearranging this list.
            const double numbers[] = {v.plant.a, v.plant.b, v.plant.c, v.startX, v.xOpt, v.uOpt};
            for (int i = 0; i < 6; ++i) {
                QString text = cells[i + 2];
                text.replace(QChar(0x2212), u'-');
                if (ru) {
                    // Checked before the comma is replaced, since afterwards a point written by
                    // mistake on the Russian page could no longer be told from a proper comma.
                    EXPECT_FALSE(text.contains(u'.')) << text.toStdString();
                    text.replace(u',', u'.');
                }
                bool ok = false;
                // Exact equality is meant: the decimal text must read back as the very number that
                // VariantOf() gives. `ok` is needed as well, because a cell that is no number
                // reads as 0 and could match a value that really is 0.
                EXPECT_EQ(text.toDouble(&ok), numbers[i]) << cells[i + 2].toStdString();
                EXPECT_TRUE(ok);
            }
        }
        // The checks in the loop say nothing about rows that are not there; this one also catches
        // a table that ends early or rows that the pattern did not match.
        EXPECT_EQ(rows, 30);
    }
}

// F1 and "Справка" in the window's menu show one help window; a link of an
// exercise opens its settings in the settings dialog.
TEST_F(HelpTest, F1AndTheMenuOpenTheHelp) {
    auto form = std::make_unique<TForm1>();
    ASSERT_TRUE(ShowAndActivate(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    // The help window is found as a child of the form, and the pointer is kept, so that the steps
    // below can show that it is this same window that comes back.
    auto* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith(QStringLiteral("ru/index.html")));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Справка"));

    // Hidden first, so that its being visible afterwards is due to the menu item and not left over
    // from F1.
    help->hide();
    auto* item = form->findChild<QAction*>(QStringLiteral("Help"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Справка"));
    item->trigger();
    EXPECT_TRUE(help->isVisible());
    // One window after two requests: the second one shows the window that exists and does not
    // build another.
    EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);

    // The exercise's link: the dialog opens with the file's settings.
    help->ShowPage(QStringLiteral("exercises.html"));
    QString threshold;
    // The settings dialog is modal, so Follow() does not return while it is open. The timer is
    // therefore set beforehand: it fires inside the dialog's event loop, reads the field and
    // closes the dialog. If no dialog came up, `threshold` would stay empty and the comparison
    // would fail.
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
    // The paths are captured by value, so the thread has its own copy, which does not depend on
    // the caller's list. The thread starts at construction and works until the destructor.
    explicit FifoWriters(QStringList paths)
        : thread_([this, paths] {
              while (!stop_) {
                  for (const QString& path : paths) {
                      // Without O_NONBLOCK, opening a FIFO for writing waits for a reader. With it
                      // the call fails at once while nobody reads, and a failed open makes no
                      // inotify event, so these attempts don't disturb the watch in the test
                      // below.
                      const int fd = open(QFile::encodeName(path).constData(),
                                          O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                      if (fd >= 0) {
                          // Open and closed at once without writing: a reader that was waiting for
                          // a writer gets through its open and then reads the end of the file.
                          close(fd);
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~FifoWriters() {
        // The flag goes up before the join, or the join would wait for ever. The join itself is
        // needed because destroying a running std::thread ends the program.
        stop_ = true;
        thread_.join();
    }

  private:
    // Declared before the thread on purpose: members are initialised in the order of declaration,
    // and the thread reads the flag as soon as it starts. It is atomic because the destructor sets
    // it from another thread.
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
    // A folder whose name ends in .html, so that the name alone cannot tell it from a page.
    ASSERT_TRUE(QDir().mkpath(root + "/ru/folder.html"));
    ASSERT_TRUE(QDir().mkpath(root + "/exercises"));
    // An ASSERT in a lambda leaves only the lambda, so the test would go on after a failed write;
    // the missing file then shows in the rows that use it.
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
    // Two symbolic links that differ only in where they lead: this one out of the help's folder,
    // the next one to a page beside it. The first must be refused and the second followed, so a
    // check of the name or a ban on all links would not pass.
    ASSERT_TRUE(QFile::link("/etc/passwd", root + "/ru/passwd.html"));
    ASSERT_TRUE(QFile::link("page.html", root + "/ru/alias.html"));
    // Non-blocking, so that the read at the end of the test returns at once when nothing was
    // recorded.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    for (const QString& path : fifos + QStringList{root + "/ru/folder.html"}) {
        // The watches are set before the help window exists, so that an open at any point of the
        // test is recorded, even one whose result the window then throws away.
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN), 0);
    }
    FifoWriters writers(fifos);

    QStringList opened;
    // The callback stands in for opening the settings dialog: it just records the path it was
    // given. The root passed last takes the place of the built help, so the links are tried on the
    // small tree made above.
    HelpWindow help(
        [&opened](const QString& path) {
            opened << path;
            return QString();
        },
        nullptr, root);
    help.ShowPage();
    // The start for each row. The relative links below count from ru/index.html, so nothing that
    // follows would mean much if this page had not opened.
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
    // The first three rows are links that must work: a page, an alias inside the folder and an
    // exercise. The others must be refused, each kind with its own reason: outside by "..", by
    // symbolic link or by absolute URL, not a regular file, a folder, missing, and not a file at
    // all.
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
    // The path handed to the callback is the real one. The temporary folder may itself be reached
    // through a symbolic link, so the expected path has to be made canonical as well.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link.toStdString());
        // Back to the index before each row. The links are relative to the page shown, and without
        // this a row that opened a page would change where the next one starts.
        help.ShowPage();
        const QUrl before = help.Browser()->source();
        const qsizetype openedBefore = opened.size();
        // The default action of the alarm signal ends the process, which also works when the
        // thread of the test is stuck in a blocking open or an endless read, where no check in the
        // test could run. alarm(0) below cancels it for the next row.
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
            // Fatal, so that last() is not called on an empty list, and an exact count, so that a
            // settings file opened twice is noticed.
            ASSERT_EQ(opened.size(), openedBefore + 1);
            EXPECT_EQ(opened.last(), canonicalRoot + u'/' + row.exercise);
        } else {
            EXPECT_EQ(opened.size(), openedBefore);
        }
        if (row.refusal.isEmpty()) {
            // isVisibleTo() asks whether the note would be seen if the window were shown. The
            // window is never shown in this test, so isVisible() would be false in each row and
            // would prove nothing.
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
    // With nothing recorded, the non-blocking read fails and returns -1. A positive result means
    // that at least one of the watched paths was opened at some point of the test, even if the
    // link was then refused.
    EXPECT_LT(read(watch, events, sizeof events), 0) << "a FIFO or the folder was opened";
    close(watch);
}

// An exercise sets what its file names, the run's other settings go back to
// their defaults (here the noise), and the teacher's pace and pause stay.
TEST_F(HelpTest, AnExerciseKeepsThePaceAndThePause) {
    // Three values other than what the exercise is to leave: pace and pause must come through
    // unchanged, while the noise must fall back to 0. One starting state thus tests both halves of
    // the rule.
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
    // Set before Follow() for the same reason as in the test of F1: the modal dialog holds up the
    // call until the timer's function closes it.
    QTimer::singleShot(0, [&fields] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            // The order of the names is the order of the expected texts below.
            for (const char* name : {"pace-ms", "pause-ms", "noise", "threshold"}) {
                fields << dialog->Field(QString::fromLatin1(name))->text();
            }
            // Accepted here and not cancelled, so that the settings reach the form and its state
            // can be checked too, not only what the dialog showed.
            dialog->findChild<QPushButton*>(QStringLiteral("Ok"))->click();
        }
    });
    help->Follow(QUrl(QStringLiteral("../exercises/converge.json")));
    EXPECT_EQ(fields, QStringList({"400", "1000", "0", "-1000000"}));
    // ConvergingRun() stands for what converge.json sets; the teacher's two values are put on top.
    // Comparing the whole of the settings also shows any other value left over from before, not
    // just the noise.
    RunSettings expected = ConvergingRun();
    expected.paceMs = 400;
    expected.pauseMs = 1000;
    EXPECT_EQ(form->Settings(), expected);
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
    // Fatal, because the loop below uses the menu's index for the page's list as well.
    ASSERT_EQ(items.size(), onPage.size());
    EXPECT_EQ(items.front()->text(), QStringLiteral("1. Уберите инерционное звено"));
    EXPECT_EQ(items.back()->text(), QStringLiteral("14. Потери на поиск"));

    // The help window is needed as the second way to the same files. It is opened through the
    // menu, after which it can be found as a child of the form.
    form->findChild<QAction*>(QStringLiteral("Help"))->trigger();
    auto* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    help->ShowPage(QStringLiteral("exercises.html"));
    // The settings the dialog shows when it opens, then cancelled.
    auto opened = [](const std::function<void()>& open) {
        // Stays empty if no settings dialog was active when the timer fired. The caller can thus
        // tell "no dialog" from "a dialog with default settings".
        std::optional<RunSettings> shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->Settings();
                // Cancelled, so that the form keeps its settings and both ways of opening an
                // exercise start from the same state; otherwise the first would change what the
                // second begins with.
                dialog->reject();
            }
        });
        // Returns only after the timer's function has closed the dialog, so `shown` is filled
        // before it is returned, and the reference to it that the timer holds is still good.
        open();
        return shown;
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(onPage[i].file.toStdString());
        // The object name of an item is its settings file without the extension: for converge.json
        // it must be "converge". This also proves that menu and page have the same order.
        EXPECT_EQ(items[i]->objectName() + QStringLiteral(".json"), onPage[i].file);
        const std::optional<RunSettings> fromMenu = opened([&] { items[i]->trigger(); });
        const std::optional<RunSettings> fromLink =
            opened([&] { help->Follow(QUrl(QStringLiteral("../exercises/") + onPage[i].file)); });
        // Both are checked before they are dereferenced. The two fatal checks are separate, so the
        // failure says whether the menu or the link opened nothing.
        ASSERT_TRUE(fromMenu.has_value());
        ASSERT_TRUE(fromLink.has_value());
        EXPECT_EQ(*fromMenu, *fromLink);
        // Two ways that both failed to load the file would agree with each other on the defaults;
        // this rules that out.
        EXPECT_NE(*fromMenu, RunSettings{});
    }
    // In English, the English headings.
    InstallTranslations(Language::English);
    // The list is asked for again after the change of language. The number of exercises and the
    // leading "1. " must stay, while the heading must differ from the Russian text of the menu's
    // first item, which was checked at the start.
    EXPECT_EQ(HelpExercises().size(), onPage.size());
    EXPECT_EQ(HelpExercises().front().title.left(3), QStringLiteral("1. "));
    EXPECT_NE(HelpExercises().front().title, items.front()->text());
}

// The window's picture is drawn from the window as built, the same size as it.
TEST_F(HelpTest, WindowPictureIsTheWindowsOwn) {
    auto form = std::make_unique<TForm1>();
    ASSERT_TRUE(ShowAndActivate(form.get()));
    // Taken from a window that is built and shown now, so a change of layout that alters the
    // window's size makes the stored pictures fail until they are drawn again.
    const QSize size = form->grab().size();
    for (const QString& language : kLanguages) {
        const QString path = HelpFolder() + u'/' + language + QStringLiteral("/window.png");
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_EQ(picture.size(), size);
        // The size alone would not notice a changed caption, so the dates are compared too: a
        // picture older than the built window library was drawn from an earlier state of the
        // window.
        EXPECT_GE(QFileInfo(path).lastModified(),
                  QFileInfo(QStringLiteral(EXTREMUM_WINDOW_LIBRARY)).lastModified());
    }
}

}  // namespace

// A copy of the program without its help folder runs every request; the help
// window, asked for, says once that the pages are missing and where it looked.
TEST_F(HelpTest, AMissingHelpFolderIsSaidWithThePathsTried) {
    // The folder is passed explicitly, in place of the one the build has. The fixture's SetUp
    // still requires the real help folder, so this test stands for a missing folder without having
    // to remove anything.
    HelpWindow help([](const QString&) { return QString(); }, nullptr, QString());
    help.ShowPage();
    const QString text = help.Browser()->document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Страницы справки не найдены"))) << text.toStdString();
    const QStringList tried = HelpFolderCandidates();
    // Fatal, because with an empty list the loop below would check nothing and the test would pass
    // without a single path having been named.
    ASSERT_FALSE(tried.isEmpty());
    for (const QString& folder : tried) {
        // The paths are compared in their cleaned form, with "." and ".." resolved: a candidate
        // a/bin/../help has to appear in the text as a/help.
        EXPECT_TRUE(text.contains(QDir::cleanPath(folder))) << folder.toStdString();
    }
}
