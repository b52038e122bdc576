// Whole runs on the core alone: a recording sink takes every event of the run,
// in order, and the run's record keeps every sample. Messages on and off.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>

#include "core/number_text.h"
#include "core/search_run.h"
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
    void RunEnded(const QString& message, std::exception_ptr error) override {
        events << QStringLiteral("ended ") + message;
        EXPECT_TRUE(error);
    }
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

// A run that reaches its time limit ends without an error and says so.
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
    EXPECT_EQ(sink.events.back(), "pause 2");
}

}  // namespace
