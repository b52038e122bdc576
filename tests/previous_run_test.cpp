// "Предыдущий прогон": each chart can show the run before the last one, grey
// and dashed under the current points; off at start.
#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QCheckBox>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "core/plant.h"
#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "window/main_form.h"

namespace {

// The run's points on chart i, as the chart orders them (by x).
QList<QPointF> ChartPoints(const RunRecord& run, int chart) {
    QList<QPointF> points;
    for (const PassRecord& pass : run.passes) {
        for (const Sample& s : pass.samples) {
            points << (chart == 0   ? QPointF(s.x, s.q)
                       : chart == 1 ? QPointF(s.t, s.q)
                                    : QPointF(s.t, s.x));
        }
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return points;
}

TEST(PreviousRunTest, EachChartShowsTheRunBeforeTheLast) {
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    const std::array<TChart*, 3> charts = {form.Chart1, form.Chart2, form.Chart3};
    auto press = [&] {
        BoxWatcher watcher;
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        return form.LastRun();
    };
    auto previous = [&](int i) { return charts[i]->findChild<TLineSeries*>("PreviousRun"); };

    const RunRecord first = press();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(previous(i), nullptr);  // nothing new until it is asked for
        auto* action = form.findChild<QAction*>(QStringLiteral("ShowPreviousRun%1").arg(i + 1));
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isChecked());
        action->setChecked(true);
        ASSERT_NE(previous(i), nullptr);
        EXPECT_EQ(previous(i)->Count(), 0);  // one run so far: none before it
    }

    RunSettings other;
    other.probe = 1.0;
    form.SetSettings(other);
    const RunRecord second = press();
    ASSERT_NE(ChartPoints(first, 0), ChartPoints(second, 0));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(previous(i)->Points(), ChartPoints(first, i));
        EXPECT_EQ(charts[i]->Series(0)->Points(), ChartPoints(second, i));
        // Under the current points, grey and dashed.
        EXPECT_EQ(charts[i]->chart()->series().front(), previous(i)->Line());
        EXPECT_EQ(previous(i)->Line()->pen().style(), Qt::DashLine);
        EXPECT_EQ(charts[i]->Series(0)->Line()->pen().color(), QColor(Qt::red));
    }

    press();  // the second run is now the one before the last
    EXPECT_EQ(previous(2)->Points(), ChartPoints(second, 2));
    form.findChild<QAction*>("ShowPreviousRun3")->setChecked(false);
    EXPECT_EQ(previous(2)->Count(), 0);
}

}  // namespace

namespace {

// "Истинный экстремум" on the x(t) chart draws x_opt(t) = -B / (2A) + v t over
// the run's time; the q(x) chart's characteristic stands where the last sample
// found it. Off at start, nothing new on the chart until asked for; a plant
// with A = 0 has no top to draw.
TEST(TrueOptimumTest, TheXtChartShowsTheDriftingTop) {
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    RunSettings drifting;
    drifting.plant.drift = -0.3;
    drifting.threshold = -1000000;  // two passes to the time limit, no error box
    form.SetSettings(drifting);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const RunRecord run = form.LastRun();
    ASSERT_EQ(run.passes.size(), 2u);
    const double tEnd = run.passes.back().samples.back().t;
    ASSERT_EQ(tEnd, 9.5);

    auto top = [&] { return form.Chart3->findChild<TLineSeries*>("TrueOptimum"); };
    auto* item = form.findChild<QAction*>(QStringLiteral("ShowTrueOptimum"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(top(), nullptr);
    item->setChecked(true);
    ASSERT_NE(top(), nullptr);
    // From 1 at t = 0 down to 1 - 0.3 * 9.5 = -1.85.
    const QList<QPointF> line = top()->Points();
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line[0], QPointF(0.0, 1.0));
    EXPECT_DOUBLE_EQ(line[1].x(), 9.5);
    EXPECT_DOUBLE_EQ(line[1].y(), -1.85);

    // u at the end of the last pass: its top at -1.85, where u = C + B^2/(4|A|) = 2.
    form.findChild<QAction*>(QStringLiteral("ShowCharacteristic"))->setChecked(true);
    auto* u = form.Chart1->findChild<TLineSeries*>("Characteristic");
    ASSERT_NE(u, nullptr);
    ASSERT_FALSE(u->Points().isEmpty());
    for (const QPointF& p : u->Points()) {
        EXPECT_EQ(p.y(), PlantCharacteristic(drifting.plant, p.x(), tEnd));
        EXPECT_LE(p.y(), 2.0);
    }

    RunSettings line0 = drifting;
    line0.plant.a = 0.0;
    form.SetSettings(line0);
    BoxWatcher watcher;  // whatever ending the straight line gives
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(top()->Count(), 0);
}

}  // namespace
