// Series of runs in the core and their reports: the search loss against values
// worked by hand, the values a series takes and the ones it refuses, rows that
// are the single runs' figures whatever the number of threads, the spread of a
// seed series, and the rows' names in the CSV and the JSON.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <vector>

#include "core/errors.h"
#include "core/fit/sample_table.h"
#include "core/fit/search_loss.h"
#include "core/fit/search_run.h"
#include "core/fit/sweep.h"
#include "report/sweep_report.h"
#include "tests/converging_run.h"

namespace {

RunRecord SingleRun(const RunSettings& settings) {
    SampleTable table(settings.samplesPerPass);
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink sink;
    return RunSearch(settings, table, sink);
}

// One pass of three samples: x = 0.8, 1.1, 1.4 at t = 0, 0.5, 1, then the time limit.
RunSettings TinyRun() {
    RunSettings s;
    s.samplesPerPass = 3;
    s.timeLimit = 1.0;
    return s;
}

TEST(SearchLoss, AgainstValuesWorkedByHand) {
    struct Case {
        const char* why;
        double a, b, c, drift;
        std::optional<double> loss;
    };
    // u(x_opt) - u(x) = |A| (x - x_opt(t))^2; tau = 0.5.
    const Case cases[] = {
        // (0.2^2 + 0.1^2 + 0.4^2) * 0.5
        {"a maximum at x = 1", -1.0, 2.0, 1.0, 0.0, 0.105},
        // u = x^2 - 2x: the same distances from its minimum, the sign turned
        {"a minimum at x = 1", 1.0, -2.0, 0.0, 0.0, 0.105},
        // twice as steep: twice the loss
        {"A = -2", -2.0, 4.0, 0.0, 0.0, 0.21},
        // x_opt = 1 + 0.1 t: (0.8 - 1)^2 + (1.1 - 1.05)^2 + (1.4 - 1.1)^2 = 0.1325
        {"a drifting top", -1.0, 2.0, 1.0, 0.1, 0.06625},
        {"no top for A = 0", 0.0, 2.0, 1.0, 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        RunSettings s = TinyRun();
        s.plant.a = c.a;
        s.plant.b = c.b;
        s.plant.c = c.c;
        s.plant.drift = c.drift;
        const RunRecord record = SingleRun(s);
        ASSERT_EQ(record.passes.size(), 1u) << c.why;
        ASSERT_EQ(record.passes[0].samples.size(), 3u) << c.why;
        const std::optional<double> loss = SearchLoss(record);
        ASSERT_EQ(loss.has_value(), c.loss.has_value()) << c.why;
        if (c.loss) {
            EXPECT_NEAR(*loss, *c.loss, 1e-15) << c.why;
        }
    }
}

TEST(SearchLoss, NoiseTakesNoPartAndTheWholeRunCounts) {
    RunSettings quiet = TinyRun();
    RunSettings noisy = quiet;
    noisy.noise = 0.5;
    // The noise changes the fit, not the inputs of the one pass.
    EXPECT_EQ(SearchLoss(SingleRun(quiet)), SearchLoss(SingleRun(noisy)));

    // The default run: the first pass's ten inputs 0.8 ... 3.5, then ten at 3.5.
    double sum = 0.0;
    for (int k = 1; k <= 10; ++k) {
        const double x = 0.5 + 0.3 * k;
        sum += (x - 1.0) * (x - 1.0);
    }
    sum += 10 * 2.5 * 2.5;
    const std::optional<double> loss = SearchLoss(SingleRun(RunSettings{}));
    ASSERT_TRUE(loss);
    EXPECT_NEAR(*loss, sum * 0.5, 1e-12);
}

struct Planned {
    QString spec;
    QStringList texts;  // the values as each single run would be given them
};

TEST(SweepPlan, ValuesCountedInDecimal) {
    const Planned cases[] = {
        // 0.1 + 2 * 0.1 in doubles is 0.30000000000000004; the series gives 0.3
        {"fraction=0.1:0.3:0.1", {"0.1", "0.2", "0.3"}},
        {"fraction=1:0:-0.25", {"1", "0.75", "0.5", "0.25", "0"}},
        // a TO between the steps is not reached
        {"time-step=0.25:1:0.3", {"0.25", "0.55", "0.85"}},
        {"probe=2:2:5", {"2"}},
        {"drift=-1e-3:1e-3:1e-3", {"-0.001", "0", "0.001"}},
        {"samples=10:40:10", {"10", "20", "30", "40"}},
        {"seed=1,2,5", {"1", "2", "5"}},
        {"noise=0.1", {"0.1"}},
        {"threshold=1e2:3e2:1e2", {"100", "200", "300"}},
    };
    for (const Planned& c : cases) {
        SweepPlan plan;
        EXPECT_EQ(PlanSweep(RunSettings{}, c.spec, plan), QString()) << c.spec.toStdString();
        EXPECT_EQ(plan.valueTexts, c.texts) << c.spec.toStdString();
        ASSERT_EQ(plan.runs.size(), static_cast<size_t>(c.texts.size()));
        const QString name = c.spec.section(u'=', 0, 0);
        EXPECT_EQ(plan.name, name);
        for (qsizetype i = 0; i < c.texts.size(); ++i) {
            // Each run is the single run with that one setting given.
            RunSettings single;
            ASSERT_EQ(ApplySetting(single, name, c.texts[i]), QString());
            EXPECT_TRUE(plan.runs[static_cast<size_t>(i)] == single) << c.spec.toStdString();
            EXPECT_EQ(plan.values[static_cast<size_t>(i)], c.texts[i].toDouble());
        }
    }
    SweepPlan plan;
    EXPECT_EQ(PlanSweep(RunSettings{}, QStringLiteral("seed=1:1000:1"), plan), QString());
    EXPECT_EQ(plan.runs.size(), 1000u);
}

TEST(SweepPlan, TheSeriesKeepsTheOtherSettings) {
    RunSettings base = ConvergingRun();
    base.noise = 0.01;
    SweepPlan plan;
    ASSERT_EQ(PlanSweep(base, QStringLiteral("seed=3,4"), plan), QString());
    RunSettings want = base;
    want.seed = 4;
    EXPECT_TRUE(plan.runs[1] == want);
}

TEST(SweepPlan, Refusals) {
    struct Case {
        const char* spec;
        const char* line;
    };
    const Case cases[] = {
        {"fraction",
         "--sweep: NAME=VALUES, the values a list a,b,c or FROM:TO:STEP, not "
         "'fraction'"},
        {"nonsense=1,2",
         "--sweep: the name of a setting that is a number (start-x, probe, threshold, fraction, "
         "time-step, time-limit, samples, pause-ms, pace-ms, drift, noise, seed), not "
         "'nonsense'"},
        {"plant=1,2",
         "--sweep: the name of a setting that is a number (start-x, probe, threshold, fraction, "
         "time-step, time-limit, samples, pause-ms, pace-ms, drift, noise, seed), not 'plant'"},
        {"noise=0.1,-1", "--sweep: --noise: a number from 0 to 1000000, not '-1'"},
        {"samples=2:10:1",
         "--sweep: --samples: a whole number from 3 to 10000 (a pass needs at least 3 samples "
         "for 3 coefficients), not '2'"},
        {"samples=3,4.5",
         "--sweep: --samples: a whole number from 3 to 10000 (a pass needs at least 3 samples "
         "for 3 coefficients), not '4.5'"},
        {"fraction=0.1:1:0", "--sweep: STEP: a number that is not zero, not '0'"},
        {"fraction=0.1:1:-0.1", "--sweep: STEP: a number that leads from 0.1 to 1, not '-0.1'"},
        {"fraction=1:0.1:0.1", "--sweep: STEP: a number that leads from 1 to 0.1, not '0.1'"},
        {"fraction=0.1:1:x", "--sweep: STEP: a number, not 'x'"},
        {"fraction=0.1:1", "--sweep: FROM:TO:STEP, not '0.1:1'"},
        {"fraction=,", "--sweep: --fraction: a number from -1000000 to 1000000, not ''"},
        {"seed=1:1001:1", "--sweep: at most 1000 runs, not more"},
        {"fraction=0:1:1e-300", "--sweep: at most 1000 runs, not more"},
        // 36 digits of FROM moved 35 places to STEP's: past the exact counting's width
        {"start-x=9.99999999999999999999999999999999999:10:1e-71",
         "--sweep: FROM, TO and STEP at most 36 digits apart in their places, not "
         "'9.99999999999999999999999999999999999:10\u2026'"},
        // the first value passes; the series is refused all the same, before any run
        {"time-limit=5,100000",
         "--sweep: the run would take more than 100000 samples; shorten --time-limit, or "
         "lengthen --time-step or shorten --samples"},
    };
    for (const Case& c : cases) {
        SweepPlan plan;
        EXPECT_EQ(PlanSweep(RunSettings{}, QString::fromUtf8(c.spec), plan).toStdString(), c.line)
            << c.spec;
        EXPECT_TRUE(plan.runs.empty()) << c.spec;
    }
    QString thousandAndOne = QStringLiteral("1");
    for (int i = 2; i <= 1001; ++i) {
        thousandAndOne += u',' + QString::number(i);
    }
    SweepPlan plan;
    EXPECT_EQ(PlanSweep(RunSettings{}, QStringLiteral("seed=") + thousandAndOne, plan),
              QStringLiteral("--sweep: at most 1000 runs, not 1001"));
}

// Rows of series that reach the time limit, end in the division by zero, end
// in the plant's overflow and have no top, with several threads and one.
TEST(RunSweep, RowsAreTheSingleRunsInTheirOrderForAnyThreads) {
    RunSettings converging = ConvergingRun();
    converging.noise = 0.01;
    struct Case {
        RunSettings base;
        const char* spec;
    };
    RunSettings flat;
    flat.plant.a = 0.0;
    const Case cases[] = {
        {converging, "seed=1:12:1"},
        {RunSettings{}, "fraction=0.7,0.1,0.5,0.3"},
        {RunSettings{}, "time-step=0.25,1,2.5"},
        {flat, "probe=0.2,0.6"},
    };
    for (const Case& c : cases) {
        SweepPlan plan;
        ASSERT_EQ(PlanSweep(c.base, QString::fromUtf8(c.spec), plan), QString()) << c.spec;
        const std::vector<SweepRow> one = RunSweep(plan, NumberFormat{}, 1);
        const std::vector<SweepRow> three = RunSweep(plan, NumberFormat{}, 3);
        ASSERT_EQ(one.size(), plan.runs.size());
        EXPECT_TRUE(one == three) << c.spec;
        EXPECT_TRUE(one == RunSweep(plan, NumberFormat{}, kMaxSweepThreads)) << c.spec;
        for (size_t i = 0; i < plan.runs.size(); ++i) {
            const RunRecord single = SingleRun(plan.runs[i]);
            const SweepRow& row = one[i];
            EXPECT_EQ(row.value, plan.values[i]);
            EXPECT_EQ(row.passes, static_cast<int>(single.passes.size()));
            EXPECT_EQ(row.ending.has_value(), single.EndedByError()) << c.spec << " " << i;
            EXPECT_EQ(row.searchLoss, SearchLoss(single));
            // Every figure, the ending's text included, as the single run gives it.
            EXPECT_TRUE(row == SweepRowOf(single, plan.values[i])) << c.spec << " " << i;
            if (single.EndedByError()) {
                EXPECT_EQ(row.ending, ErrorBoxText(single.ending)) << c.spec << " " << i;
            }
        }
    }
}

TEST(RunSweep, FiguresOfTheKnownRuns) {
    SweepPlan plan;
    ASSERT_EQ(PlanSweep(ConvergingRun(), QStringLiteral("time-limit=5,60"), plan), QString());
    plan.runs.push_back(RunSettings{});
    plan.values.push_back(5.0);
    RunSettings overflowing;
    overflowing.startX = 1e200;
    plan.runs.push_back(overflowing);
    plan.values.push_back(1e200);
    const std::vector<SweepRow> rows = RunSweep(plan, NumberFormat{}, 2);
    ASSERT_EQ(rows.size(), 4u);
    // The converging run: seven passes to the time limit, x* near the top at 1.
    EXPECT_EQ(rows[1].passes, 7);
    EXPECT_FALSE(rows[1].ending);
    ASSERT_TRUE(rows[1].xStar);
    EXPECT_NEAR(*rows[1].xStar, 1.0, 0.01);
    // Its last pass near the top: the inversion's x* misses the sound one
    // by more than a tenth of se(x*) (core/fit/fit_stats.h).
    EXPECT_EQ(rows[1].reliable, false);
    // The default run: its first pass's x* 1.50059, then the division by zero.
    EXPECT_EQ(rows[2].passes, 2);
    EXPECT_EQ(rows[2].ending, QStringLiteral("Floating point division by zero."));
    ASSERT_TRUE(rows[2].xStar && rows[2].trackingError && rows[2].xStarSe);
    EXPECT_NEAR(*rows[2].xStar, 1.50059, 1e-5);
    EXPECT_EQ(*rows[2].trackingError, *rows[2].xStar - 1.0);
    EXPECT_EQ(rows[2].reliable, true);
    // The plant overflows as it is put at rest: a row with its ending, no
    // pass, no estimate, and no sample to lose output on.
    EXPECT_EQ(rows[3].passes, 0);
    EXPECT_EQ(rows[3].ending, QStringLiteral("Floating point overflow."));
    EXPECT_FALSE(rows[3].xStar || rows[3].xStarSe || rows[3].trackingError || rows[3].reliable);
    EXPECT_EQ(rows[3].searchLoss, 0.0);
}

TEST(SweepSpread, MeanSpreadAndMeanSe) {
    std::vector<SweepRow> rows(4);
    rows[0].xStar = 1.0;
    rows[0].xStarSe = 0.1;
    rows[1].xStar = 2.0;
    rows[1].xStarSe = 0.3;
    rows[2].xStar = 3.0;  // without se: it counts for x* only
    // rows[3] without x*: left out
    const SweepSpread spread = SpreadOf(rows);
    EXPECT_EQ(spread.runs, 3);
    EXPECT_EQ(spread.meanXStar, 2.0);
    EXPECT_EQ(spread.sdXStar, 1.0);  // sqrt(((-1)^2 + 0 + 1^2) / 2)
    ASSERT_TRUE(spread.meanXStarSe);
    EXPECT_NEAR(*spread.meanXStarSe, 0.2, 1e-16);

    const SweepSpread single = SpreadOf(std::span(rows).first(1));
    EXPECT_EQ(single.runs, 1);
    EXPECT_FALSE(single.sdXStar);
    EXPECT_FALSE(SpreadOf(std::span(rows).last(1)).meanXStar);
}

SweepResult SmallSeries() {
    SweepResult sweep;
    sweep.name = QStringLiteral("seed");
    SweepRow a;
    a.value = 1;
    a.passes = 2;
    a.ending = QStringLiteral("Floating point division by zero.");
    a.xStar = 1.5;
    a.xStarSe = 0.25;
    a.trackingError = 0.5;
    a.searchLoss = 0.125;
    a.reliable = false;
    SweepRow b;
    b.value = 2;
    b.passes = 1;
    b.ending = QStringLiteral("say \"no\", twice");
    sweep.rows = {a, b};
    return sweep;
}

TEST(SweepReport, CsvAndJsonUseTheRowsNames) {
    QByteArray csv;
    WriteSweepCsv(SmallSeries(), [&](QByteArrayView bytes) { csv += bytes; });
    EXPECT_EQ(csv.toStdString(),
              "value,passes,ending,x_star,x_star_se,tracking_error,search_loss,reliable\r\n"
              "1,2,Floating point division by zero.,1.5,0.25,0.5,0.125,false\r\n"
              "2,1,\"say \"\"no\"\", twice\",,,,,\r\n");

    QByteArray json;
    WriteSweepJson(SmallSeries(), [&](QByteArrayView bytes) { json += bytes; });
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    ASSERT_TRUE(doc.isObject()) << error.errorString().toStdString() << json.toStdString();
    EXPECT_EQ(doc[QStringLiteral("sweep")].toString(), "seed");
    EXPECT_EQ(doc[QStringLiteral("settings")][QStringLiteral("fraction")].toDouble(), 0.5);
    const QJsonArray runs = doc[QStringLiteral("runs")].toArray();
    ASSERT_EQ(runs.size(), 2);
    const QJsonObject first = runs[0].toObject();
    EXPECT_EQ(first.keys(), (QStringList{"ending", "passes", "reliable", "search_loss",
                                         "tracking_error", "value", "x_star", "x_star_se"}));
    EXPECT_EQ(first[QStringLiteral("reliable")], QJsonValue(false));
    EXPECT_EQ(first[QStringLiteral("x_star")].toDouble(), 1.5);
    EXPECT_EQ(first[QStringLiteral("search_loss")].toDouble(), 0.125);
    const QJsonObject second = runs[1].toObject();
    EXPECT_EQ(second[QStringLiteral("ending")].toString(), "say \"no\", twice");
    for (const char* key : {"x_star", "x_star_se", "tracking_error", "search_loss", "reliable"}) {
        EXPECT_TRUE(second[QLatin1String(key)].isNull()) << key;
    }
    // A seed series: x* 1.5 alone, so no spread yet.
    const QJsonObject spread = doc[QStringLiteral("spread")].toObject();
    EXPECT_EQ(spread[QStringLiteral("runs")].toInt(), 1);
    EXPECT_TRUE(spread[QStringLiteral("x_star_sd")].isNull());
    EXPECT_EQ(spread[QStringLiteral("x_star_se_mean")].toDouble(), 0.25);
}

TEST(SweepReport, TextTableAndPrintedDocument) {
    SweepResult sweep = SmallSeries();
    sweep.format = NumberFormat{u',', u' '};
    QByteArray text;
    WriteSweepText(sweep, [&](QByteArrayView bytes) { text += bytes; });
    const QString shown = QString::fromUtf8(text);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Серия прогонов по настройке seed\n")))
        << text.toStdString();
    // Numbers in the report's format; a figure the run does not give is a dash.
    EXPECT_TRUE(shown.contains(QStringLiteral("  1     2         1,5  0,25")));
    EXPECT_TRUE(shown.contains(QStringLiteral("  2     1         —    —")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ненадёжно"))) << text.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Разброс x*")));

    const ReportDocument doc = SweepReportDocument(sweep, {}, {ReportPicture{}});
    const auto table = std::find_if(doc.blocks.rbegin(), doc.blocks.rend(), [](const auto& b) {
        return b.kind == ReportBlock::Kind::Table;
    });
    ASSERT_NE(table, doc.blocks.rend());
    EXPECT_EQ(table->table.header.first(), "seed");
    EXPECT_EQ(table->table.rows.size(), 2);
    EXPECT_EQ(table->table.rows[0][2], "1,5");
    EXPECT_EQ(table->table.rows[1].last(), "say \"no\", twice");
    EXPECT_EQ(doc.blocks.last().kind, ReportBlock::Kind::Picture);
}

}  // namespace
