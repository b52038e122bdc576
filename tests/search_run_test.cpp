// Whole runs on the core alone: a recording sink takes every event of the run,
// in order, and the run's record keeps every sample. Messages on and off.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>

#include "core/extended.h"
#include "core/fit/pass_texts.h"
#include "core/fit/search_run.h"
#include "core/noise.h"
#include "core/number_text.h"
#include "core/run_texts.h"
#include "tests/converging_run.h"
#include "tests/default_run.h"

namespace {

using namespace default_run;

// Every event as one line, and what came with it.
class RecordingSink : public RunSink {
  public:
    QStringList events;
    std::vector<Sample> samples;
    std::vector<PassFit> fits;
    // The table's data rows as they stood at each message, "x q x2" per row.
    std::vector<QStringList> tableAtMessage;
    const SampleTable* table = nullptr;

    void SampleTaken(const Sample& s) override {
        events << QStringLiteral("sample %1.%2").arg(s.pass).arg(s.row);
        samples.push_back(s);
    }
    void PassFitted(int pass, const PassFit& fit) override {
        events << QStringLiteral("fitted %1").arg(pass);
        fits.push_back(fit);
    }
    void ShowMessage(const QString& text) override {
        events << QStringLiteral("message ") + text;
        QStringList rows;
        for (int r = 1; r < table->RowCount(); ++r) {
            rows << table->Cell(3, r) + u' ' + table->Cell(1, r) + u' ' + table->Cell(4, r);
        }
        tableAtMessage.push_back(rows);
    }
    void RepaintPoint() override { events << QStringLiteral("repaint"); }
    void Pause(int ms) override { events << QStringLiteral("pause %1").arg(ms); }
    void RunEnded(const RunRecord& record) override {
        events << QStringLiteral("ended ") + record.ending;
        endedByError = record.EndedByError();
        passesAtEnd = record.passes.size();
    }
    bool endedByError = false;
    size_t passesAtEnd = 0;
};

class SearchRunTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        SetDecimalSeparator(u'.');
        InitSampleTable(table);
        FillUnitColumn(table);
        sink.table = &table;
        settings.messages = GetParam();
    }

    RunSettings settings;
    SampleTable table;
    RecordingSink sink;
};

TEST_P(SearchRunTest, TwoPassesEndingInDivisionByZero) {
    const bool messages = GetParam();
    const RunRecord record = RunSearch(settings, table, sink);

    // The events, in the order a user sees them.
    QStringList expected;
    for (int r = 1; r <= 10; ++r) {
        expected << QStringLiteral("sample 1.%1").arg(r);
    }
    if (messages) {
        expected << "message " + record.passes[0].fit.determinant->message;
    }
    expected << "fitted 1"
             << "repaint";
    if (messages) {
        expected << "message См. результат Matr_M*Obrat_M";
    }
    expected << "pause 2";
    for (int r = 1; r <= 10; ++r) {
        expected << QStringLiteral("sample 2.%1").arg(r);
    }
    expected << "ended Floating point division by zero";
    EXPECT_EQ(sink.events, expected);
    EXPECT_TRUE(sink.endedByError);
    EXPECT_EQ(sink.passesAtEnd, 2u);

    // Every sample of the run is kept: the first pass climbs past the top, the
    // second cannot move.
    ASSERT_EQ(record.passes.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        const std::vector<Sample>& s = record.passes[p].samples;
        ASSERT_EQ(s.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(QStringLiteral("pass %1 sample %2").arg(p + 1).arg(i + 1).toStdString());
            EXPECT_EQ(s[i].xText, p == 0 ? kFirstX[i] : "3.5");
            EXPECT_EQ(s[i].qText, p == 0 ? kFirstQ[i] : kSecondQ[i]);
            EXPECT_EQ(s[i].x2Text, p == 0 ? kFirstXX[i] : "12.25");
            EXPECT_EQ(NumberToText(s[i].x), s[i].xText);
            EXPECT_EQ(NumberToText(s[i].q), s[i].qText);
            EXPECT_EQ(s[i].t, 0.5 * (10 * p + i));
        }
    }
    // The table holds the second pass.
    EXPECT_EQ(table.Cell(3, 10), "3.5");
    EXPECT_EQ(table.Cell(1, 1), "-2.84");
    EXPECT_EQ(table.Cell(2, 10), "1");

    // The first pass's fit, against an independent solution.
    const PassFit& fit = record.passes[0].fit;
    ASSERT_TRUE(fit.Completed());
    ASSERT_TRUE(fit.model);
    const std::array<long double, 3> ref = ReferenceFit();
    EXPECT_NEAR(*fit.model->q0, ref[0], 1e-12L);
    EXPECT_NEAR(fit.model->q1, ref[1], 1e-12L);
    EXPECT_NEAR(fit.model->q2, ref[2], 1e-12L);
    EXPECT_NEAR(fit.model->xStar, -ref[1] / (2 * ref[2]), 1e-12L);
    EXPECT_NEAR(fit.model->xStar, 1.50059, 1e-5);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(fit.check[c][r], c == r ? "1.0000" : "0.0000");
        }
    }
    if (messages) {
        ASSERT_TRUE(fit.determinant);
        EXPECT_EQ(fit.determinant->text, "317.552400000013904");
        EXPECT_EQ(fit.determinant->message, "DETERM Matr_M:\n317.552400000013904\nэто хорошо");
        // Both boxes of the first pass come while the table shows that pass.
        ASSERT_EQ(sink.tableAtMessage.size(), 2u);
        for (const QStringList& rows : sink.tableAtMessage) {
            EXPECT_EQ(rows.front(), "0.8 1.75 0.64");
            EXPECT_EQ(rows.back(), "3.5 -1.61 12.25");
        }
        EXPECT_EQ(record.messages.size(), 2u);
    } else {
        EXPECT_FALSE(fit.determinant);
        EXPECT_TRUE(record.messages.empty());
    }

    // The second pass's fit raised before it had anything to show.
    const PassFit& failed = record.passes[1].fit;
    EXPECT_FALSE(failed.Completed());
    EXPECT_FALSE(failed.model);
    EXPECT_FALSE(failed.determinant);
    EXPECT_TRUE(record.EndedByError());
    EXPECT_EQ(record.ending, "Floating point division by zero");

    // The next run repeats this one, event for event.
    RecordingSink again;
    again.table = &table;
    const RunRecord repeat = RunSearch(settings, table, again);
    EXPECT_EQ(again.events, sink.events);
    for (size_t i = 0; i < sink.samples.size(); ++i) {
        EXPECT_EQ(again.samples[i].q, sink.samples[i].q);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, SearchRunTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// A run that reaches its time limit ends without an error, and the sink hears
// of that ending too.
TEST(SearchRunLimitTest, ARunWithinTheLimitEndsQuietly) {
    RunSettings settings;
    settings.messages = false;
    settings.timeLimit = 4.0;  // one pass only: t is 5.0 after it
    SampleTable table;
    InitSampleTable(table);
    FillUnitColumn(table);
    RecordingSink sink;
    sink.table = &table;
    const RunRecord record = RunSearch(settings, table, sink);
    EXPECT_EQ(record.passes.size(), 1u);
    EXPECT_FALSE(record.EndedByError());
    EXPECT_TRUE(record.ending.isEmpty());
    ASSERT_GE(sink.events.size(), 2);
    EXPECT_EQ(sink.events.at(sink.events.size() - 2), "pause 2");
    EXPECT_EQ(sink.events.back(), "ended ");
    EXPECT_FALSE(sink.endedByError);
    EXPECT_EQ(sink.passesAtEnd, 1u);
}

// The settings alone shape the run: a table of another size is laid out anew
// for the samples per pass, and the plant steps by the time per sample.
TEST(SearchRunLimitTest, TheSettingsShapeTheTableAndThePlantStep) {
    RunSettings settings;
    settings.messages = false;
    settings.samplesPerPass = 4;
    settings.timePerSample = 0.25;
    settings.timeLimit = 0.5;  // passes start at t = 0 and t = 1: one pass
    SampleTable table(10, NumberFormat{u',', u' '});
    SilentSink sink;
    const RunRecord record = RunSearch(settings, table, sink);
    ASSERT_EQ(record.passes.size(), 1u);
    ASSERT_EQ(record.passes[0].samples.size(), 4u);
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cell(SampleColumn::kOne, 4), "1");
    EXPECT_EQ(table.Cell(SampleColumn::kNumber, 0), SampleHeaders().front());
    EXPECT_EQ(record.format, table.Format());
    PlantState plant{};
    InitPlant(settings.plant, plant, settings.startX);
    double x = settings.startX;
    const double s = 0.6;  // the probe: x* is 0 and below the threshold
    for (const Sample& sample : record.passes[0].samples) {
        x = Store(Ext(x) + Ext(s) * settings.fraction);
        EXPECT_EQ(sample.q, StepPlant(settings.plant, plant, x, 0.25));
        EXPECT_EQ(sample.qText, NumberToText(sample.q, table.Format()));
    }
    EXPECT_EQ(record.passes[0].samples[1].xText, "1,1");
}

}  // namespace

namespace {

// Noise enters where a sensor adds it: the measured q of the first pass (whose
// x does not depend on any q) is the noise-free q plus noise * ε of the seed's
// stream, rounded once; the plant's own state stays free of noise.
TEST(SearchRunNoiseTest, TheMeasurementCarriesTheNoiseAndThePlantDoesNot) {
    RunSettings clean;
    clean.messages = false;
    clean.timeLimit = 4.0;  // one pass
    RunSettings noisy = clean;
    noisy.noise = 0.05;
    noisy.seed = 7;
    SampleTable a, b;
    SilentSink sink;
    const RunRecord exact = RunSearch(clean, a, sink);
    const RunRecord measured = RunSearch(noisy, b, sink);
    ASSERT_EQ(exact.passes.size(), 1u);
    ASSERT_EQ(measured.passes.size(), 1u);
    NoiseSource epsilon(7);
    for (size_t i = 0; i < exact.passes[0].samples.size(); ++i) {
        const Sample& e = exact.passes[0].samples[i];
        const Sample& m = measured.passes[0].samples[i];
        EXPECT_EQ(m.x, e.x);
        EXPECT_EQ(m.q, Store(Ext(e.q) + Ext(0.05) * epsilon.NextEpsilon())) << i;
        EXPECT_EQ(m.qText, NumberToText(m.q, b.Format()));
    }
    // The same settings and seed give the same run, bit for bit.
    SampleTable c;
    const RunRecord again = RunSearch(noisy, c, sink);
    for (size_t i = 0; i < again.passes[0].samples.size(); ++i) {
        EXPECT_EQ(again.passes[0].samples[i].q, measured.passes[0].samples[i].q);
    }
}

}  // namespace

namespace {

RunRecord RunOnCore(const RunSettings& settings) {
    SetDecimalSeparator(u'.');
    SampleTable table(settings.samplesPerPass);
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink sink;
    return RunSearch(settings, table, sink);
}

}  // namespace

// One pass of three samples without the lag, the characteristic drifting at
// 0.1: the plant sees x - vt at each sample's own time (0, 0.5, 1), the fit
// goes through the three points exactly, and the tracking error is x* less
// the top at the last sample's time, 1 + 0.1 * 1. By hand: the parabola
// through (0.8, 1.96), (1.1, 1.9975), (1.4, 1.91) has Q2 = -25/36,
// Q1 = 13/9 and its top at x* = 1.04, so the error is -0.06.
TEST(SearchRunDriftTest, TrackingErrorOfAShortRun) {
    RunSettings settings;
    settings.messages = false;
    settings.samplesPerPass = 3;
    settings.timeLimit = 0.0;  // one pass
    settings.plant.lag = false;
    settings.plant.drift = 0.1;
    const RunRecord record = RunOnCore(settings);
    ASSERT_EQ(record.passes.size(), 1u);
    const PassRecord& pass = record.passes[0];
    ASSERT_EQ(pass.samples.size(), 3u);
    const double q[] = {1.96, 1.9975, 1.91};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(pass.samples[i].t, 0.5 * double(i));
        EXPECT_DOUBLE_EQ(pass.samples[i].q, q[i]);
    }
    ASSERT_TRUE(pass.fit.model && pass.fit.stats);
    EXPECT_NEAR(pass.fit.model->xStar, 1.04, 1e-12);
    ASSERT_TRUE(pass.fit.stats->trackingError);
    EXPECT_NEAR(*pass.fit.stats->trackingError, -0.06, 1e-12);

    // A plant with A = 0 has no top: no tracking error, the rest as before.
    settings.plant.a = 0.0;
    const RunRecord line = RunOnCore(settings);
    ASSERT_TRUE(line.passes[0].fit.stats);
    EXPECT_FALSE(line.passes[0].fit.stats->trackingError);
}

// Without a drift every sample and every fit is the run it always was, and
// the default run's first pass misses the fixed top at 1 by x* - 1.
TEST(SearchRunDriftTest, NoDriftIsTheDefaultRun) {
    RunSettings settings;
    settings.messages = false;
    const RunRecord record = RunOnCore(settings);
    ASSERT_EQ(record.passes.size(), 2u);
    const PassFit& fit = record.passes[0].fit;
    EXPECT_EQ(fit.model->Texts(NumberFormat{})[3], QStringLiteral("1.50058823529409"));
    ASSERT_TRUE(fit.stats->trackingError);
    EXPECT_EQ(*fit.stats->trackingError, 0.50058823529409269);  // x* - 1
    EXPECT_EQ(record.ending, QStringLiteral("Floating point division by zero"));
}

// A run that keeps none of its samples (a series' run) is the same run: the
// sink sees every sample, and the record holds the same passes, fits (the
// tracking error at each pass's last sample included), boxes and ending,
// without the samples and the residuals row by row. Over a converging drifting run and one that
// ends in its error.
TEST(SearchRunKeptSamplesTest, ARunWithoutItsSamplesIsTheSameRun) {
    RunSettings drifting = ConvergingRun();
    drifting.plant.drift = 0.01;
    drifting.noise = 0.01;
    for (const RunSettings& settings : {drifting, RunSettings{}}) {
        SetDecimalSeparator(u'.');
        RunRecord records[2];
        RecordingSink sinks[2];
        for (const KeptSamples kept : {KeptSamples::All, KeptSamples::None}) {
            const int k = kept == KeptSamples::All ? 0 : 1;
            SampleTable table(settings.samplesPerPass);
            InitSampleTable(table);
            FillUnitColumn(table);
            sinks[k].table = &table;
            records[k] = RunSearch(settings, table, sinks[k], kept);
        }
        const RunRecord& all = records[0];
        const RunRecord& none = records[1];
        EXPECT_EQ(sinks[0].events, sinks[1].events);
        ASSERT_EQ(sinks[0].samples.size(), sinks[1].samples.size());
        for (size_t i = 0; i < sinks[0].samples.size(); ++i) {
            const Sample& a = sinks[0].samples[i];
            const Sample& b = sinks[1].samples[i];
            EXPECT_TRUE(a.t == b.t && a.x == b.x && a.q == b.q && a.qText == b.qText) << i;
        }
        ASSERT_EQ(all.passes.size(), none.passes.size());
        ASSERT_GE(all.passes.size(), 2u);
        for (size_t p = 0; p < all.passes.size(); ++p) {
            EXPECT_FALSE(all.passes[p].samples.empty());
            EXPECT_TRUE(none.passes[p].samples.empty());
            const PassFit& a = all.passes[p].fit;
            const PassFit& b = none.passes[p].fit;
            ASSERT_EQ(a.model.has_value(), b.model.has_value()) << p;
            if (a.model) {
                EXPECT_EQ(a.model->xStar, b.model->xStar) << p;
                ASSERT_TRUE(a.stats && b.stats);
                EXPECT_EQ(a.stats->trackingError, b.stats->trackingError) << p;
                EXPECT_EQ(a.stats->xStarSe, b.stats->xStarSe) << p;
                EXPECT_EQ(a.stats->rows.size(), static_cast<size_t>(settings.samplesPerPass));
                EXPECT_TRUE(b.stats->rows.empty());
            }
        }
        EXPECT_EQ(all.messages, none.messages);
        EXPECT_EQ(all.ending, none.ending);
    }
}
