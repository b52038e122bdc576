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
