// The lab work's variants: the rule's plants for fixed numbers (typed from the
// rule, so that a change of the rule shows), every variant a fair task that the
// lab's settings (the defaults) solve, and the order in which a variant and
// explicit settings apply.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <set>
#include <tuple>

#include "core/fit/sample_table.h"
#include "core/fit/search_run.h"
#include "core/lab/variant.h"
#include "core/number_text.h"
#include "core/settings.h"

namespace {

TEST(VariantTest, FixedPlants) {
    struct Case {
        int n;
        bool maximum;
        double xOpt, uOpt, a, b, c, startX;
    };
    const Case cases[] = {
        {1, true, -3, -5, -0.5, -3, -9.5, -4},    // the first: every residue 0
        {2, false, -2.5, -4, 1, 5, 2.25, -3.75},  // a minimum
        {7, true, 0, 1, -3.5, 0, 1, -1.25},       // the steepest, top at 0
        {30, false, -1.5, 2, 1, 3, 4.25, -3.5},   // the last of a class of thirty
        {500, false, -0.5, -1, 1.5, 1.5, -0.625, -2.5},
        {999, true, 2, 3, -2.5, 10, -7, 0.25},  // the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const VariantSettings v = VariantOf(c.n);
        EXPECT_EQ(v.number, c.n);
        EXPECT_EQ(v.maximum, c.maximum);
        EXPECT_EQ(v.xOpt, c.xOpt);
        EXPECT_EQ(v.uOpt, c.uOpt);
        EXPECT_EQ(v.plant.a, c.a);
        EXPECT_EQ(v.plant.b, c.b);
        EXPECT_EQ(v.plant.c, c.c);
        EXPECT_EQ(v.startX, c.startX);
        EXPECT_FALSE(v.plant.lag);
        EXPECT_EQ(v.plant.drift, 0.0);
        EXPECT_EQ(v.noise, 0.0625);
        EXPECT_EQ(v.seed, static_cast<std::uint64_t>(c.n));
    }
}

// Every variant: a top in reach of the first pass, a curvature neither flat
// nor steep, short exact numbers, and the defaults' run finds the top.
TEST(VariantTest, EveryVariantIsAFairTask) {
    const RunSettings lab;
    // x of the first pass's samples: start x plus probe * fraction per sample.
    const double firstStep = lab.probe * lab.fraction;
    const double lastStep = firstStep * lab.samplesPerPass;
    std::set<std::tuple<double, double, double>> answers;
    for (int n = 1; n <= kMaxVariant; ++n) {
        SCOPED_TRACE(n);
        const VariantSettings v = VariantOf(n);
        const RunSettings s = VariantBase(n);
        EXPECT_EQ(s.variant, n);
        // The top as the plant's own formulas give it.
        EXPECT_EQ(PlantOptimum(s.plant, 0.0), v.xOpt);
        EXPECT_EQ(PlantCharacteristic(s.plant, v.xOpt), v.uOpt);
        EXPECT_EQ(v.maximum, s.plant.a < 0);
        EXPECT_GE(std::fabs(s.plant.a), 0.5);
        EXPECT_LE(std::fabs(s.plant.a), 3.5);
        // Inside the first pass, at least two samples from either end.
        EXPECT_GE(v.xOpt - s.startX, 2 * firstStep);
        EXPECT_LE(v.xOpt - s.startX, lastStep - 2 * firstStep);
        // Short decimals, held exactly: each reads back from at most 6 digits.
        for (double x : {s.plant.a, s.plant.b, s.plant.c, s.startX}) {
            const QString text = ShortestText(x);
            EXPECT_LE(text.count(QRegularExpression(QStringLiteral("[0-9]"))), 6) << x;
        }
        answers.insert({v.xOpt, v.uOpt, s.plant.a});

        SampleTable table(s.samplesPerPass);
        InitSampleTable(table);
        FillUnitColumn(table);
        RunSink quiet;
        const RunRecord run = RunSearch(s, table, quiet);
        ASSERT_FALSE(run.passes.empty());
        ASSERT_TRUE(run.passes.front().fit.model.has_value()) << run.ending.toStdString();
        EXPECT_NEAR(run.passes.front().fit.model->xStar, v.xOpt, 0.15);
        // Without the noise the fit finds the very top, up to rounding.
        RunSettings exact = s;
        exact.noise = 0.0;
        const RunRecord exactRun = RunSearch(exact, table, quiet);
        ASSERT_TRUE(exactRun.passes.front().fit.model.has_value());
        EXPECT_NEAR(exactRun.passes.front().fit.model->xStar, v.xOpt, 1e-9);
        // Past the top x stays, and the pass of equal x ends the run as the
        // program's runs end; never an overflow.
        EXPECT_TRUE(run.ending.isEmpty() || run.ending == "Floating point division by zero")
            << run.ending.toStdString();

        if (n > 1) {
            const VariantSettings before = VariantOf(n - 1);
            EXPECT_NE(before.xOpt, v.xOpt);
            EXPECT_NE(before.maximum, v.maximum);
        }
    }
    EXPECT_EQ(answers.size(), static_cast<size_t>(kMaxVariant));
}

// A setting given after the variant changes what it fixed; the variant given
// after a setting fixes it again. Both on the command line's order (through
// ApplySetting, as the options apply) and in settings files.
TEST(VariantTest, LaterSettingsWin) {
    RunSettings after;
    EXPECT_EQ(ApplySetting(after, "variant", "7"), "");
    EXPECT_EQ(ApplySetting(after, "noise", "0.5"), "");
    EXPECT_EQ(after.noise, 0.5);
    EXPECT_EQ(after.plant, VariantBase(7).plant);
    ASSERT_EQ(ChangedAfterVariant(after).size(), 1u);
    EXPECT_STREQ(ChangedAfterVariant(after).front()->name, "noise");

    RunSettings before;
    EXPECT_EQ(ApplySetting(before, "noise", "0.5"), "");
    EXPECT_EQ(ApplySetting(before, "plant", "1,2,3"), "");
    EXPECT_EQ(ApplySetting(before, "samples", "12"), "");
    EXPECT_EQ(ApplySetting(before, "variant", "7"), "");
    EXPECT_EQ(before.noise, VariantOf(7).noise);
    EXPECT_EQ(before.plant, VariantBase(7).plant);
    // What the variant does not fix stays, and counts as changed.
    EXPECT_EQ(before.samplesPerPass, 12);
    ASSERT_EQ(ChangedAfterVariant(before).size(), 1u);
    EXPECT_STREQ(ChangedAfterVariant(before).front()->name, "samples");

    // In one settings file the variant goes first whatever the keys' order;
    // a later file's variant fixes again what an earlier file set.
    RunSettings file;
    EXPECT_EQ(ApplySettingsJson(file, R"({"noise": 0.25, "variant": 30, "start-x": 1})"), "");
    EXPECT_EQ(file.noise, 0.25);
    EXPECT_EQ(file.startX, 1.0);
    EXPECT_EQ(file.plant, VariantBase(30).plant);
    EXPECT_EQ(ApplySettingsJson(file, R"({"variant": 31})"), "");
    EXPECT_TRUE(file == VariantBase(31));
    EXPECT_TRUE(ChangedAfterVariant(file).empty());

    // The student and the group change nothing of the run, and no change
    // after the variant.
    RunSettings named = VariantBase(5);
    EXPECT_EQ(ApplySetting(named, "student", QStringLiteral("Иванов И. И.")), "");
    EXPECT_EQ(ApplySetting(named, "group", QStringLiteral("АУ-21")), "");
    EXPECT_TRUE(ChangedAfterVariant(named).empty());
    EXPECT_EQ(named.student, QStringLiteral("Иванов И. И."));

    // Without a variant nothing is measured against one.
    RunSettings plain;
    plain.noise = 0.5;
    EXPECT_TRUE(ChangedAfterVariant(plain).empty());
}

TEST(VariantTest, Refusals) {
    struct Case {
        const char* name;
        QString value;
        const char* line;  // the refusal as a whole
    };
    const QString sixty(60, u'я');
    const Case cases[] = {
        {"variant", "1000", "--variant: a whole number from 0 to 999, not '1000'"},
        {"variant", "-1", "--variant: a whole number from 0 to 999, not '-1'"},
        {"variant", "7.5", "--variant: a whole number from 0 to 999, not '7.5'"},
        {"student", sixty + u'я',
         "--student: a text of at most 60 characters, without control or bidi characters, not "
         "'яяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяяя…'"},
        {"student", QStringLiteral("Иванов\nИ."),
         "--student: a text of at most 60 characters, without control or bidi characters, not "
         "'Иванов\\x0aИ.'"},
        {"group", QStringLiteral("АУ\u202E12"),
         "--group: a text of at most 60 characters, without control or bidi characters, not "
         "'АУ\\u202e12'"},
        {"group", QStringLiteral("\uFEFFАУ"),
         "--group: a text of at most 60 characters, without control or bidi characters, not "
         "'\\ufeffАУ'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        RunSettings s;
        EXPECT_EQ(ApplySetting(s, c.name, c.value).toStdString(), c.line);
        EXPECT_TRUE(s == RunSettings{});
        // The same line for the same value in a settings file, the text's
        // characters escaped (a raw U+FEFF at a string's start is lost in reading).
        QString value = c.value;
        if (std::string(c.name) != "variant") {
            value.clear();
            for (QChar ch : c.value) {
                value += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QChar(u'0'));
            }
            value = u'"' + value + u'"';
        }
        const QString file = QStringLiteral("{\"%1\": %2}").arg(QLatin1String(c.name), value);
        EXPECT_EQ(ApplySettingsJson(s, file.toUtf8()).toStdString(), c.line);
        EXPECT_TRUE(s == RunSettings{});
    }
    // At the bound, and letters beyond 16 bits count once.
    RunSettings s;
    EXPECT_EQ(ApplySetting(s, "student", sixty), "");
    EXPECT_EQ(ApplySetting(s, "group", QString(59, u'a') + QStringLiteral("\U0001D49C")), "");
    EXPECT_EQ(ApplySetting(s, "variant", "999"), "");
    EXPECT_EQ(ApplySetting(s, "variant", "0"), "");
    EXPECT_EQ(s.variant, 0);
}

}  // namespace
