// Long series drawn reduced: a series keeps every point it is given, and its
// line gets, per pixel column of the plot, the first, the lowest, the highest
// and the last point, so that the drawn line covers in each column exactly what
// the whole series would. Short series are drawn point for point, and the axes
// take in every point of the series, drawn reduced or not.
#include <gtest/gtest.h>

#include <QLineSeries>
#include <QLocale>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "tests/show_window.h"
#include "widgets/chart.h"

namespace {

constexpr int kLong = 100000;

// A slow wave under noise, with a lone spike up and one down now and then.
QList<QPointF> Noisy(int count, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, 0.3);
    QList<QPointF> points;
    points.reserve(count);
    for (int k = 0; k < count; ++k) {
        const double x = k * 0.01;
        double y = std::sin(x / 50.0) + noise(gen);
        if (k % 9973 == 4000) {
            y += (k / 9973) % 2 == 0 ? 40.0 : -40.0;
        }
        points.append(QPointF(x, y));
    }
    return points;
}

QValueAxis* Axis(TChart* chart, Qt::Orientation orientation) {
    return static_cast<QValueAxis*>(chart->chart()->axes(orientation).front());
}

// The lowest and the highest y in each pixel column of the plot, point by point.
using Envelope = std::map<int, std::pair<double, double>>;
Envelope EnvelopeOf(const QList<QPointF>& points, double lo, double hi, int columns) {
    Envelope envelope;
    for (const QPointF& p : points) {
        const int column = TChart::ColumnOf(p.x(), lo, hi, columns);
        auto [at, fresh] = envelope.try_emplace(column, p.y(), p.y());
        if (!fresh) {
            at->second.first = std::min(at->second.first, p.y());
            at->second.second = std::max(at->second.second, p.y());
        }
    }
    return envelope;
}

// The drawn line of a long series against all its points, for the chart's
// present plot area and x range.
void ExpectDrawnEnvelopeOfWhole(TChart* chart, const TLineSeries* series) {
    ASSERT_TRUE(chart->Drawn());
    const QRectF plot = chart->chart()->plotArea();
    const int columns = chart->Columns();
    EXPECT_EQ(columns, static_cast<int>(std::ceil(plot.width() * chart->devicePixelRatioF())));
    const double lo = Axis(chart, Qt::Horizontal)->min();
    const double hi = Axis(chart, Qt::Horizontal)->max();
    const QList<QPointF> drawn = series->Line()->points();
    const QList<QPointF>& whole = series->Points();
    ASSERT_TRUE(series->Reduced());
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_LE(drawn.size(), 4 * (columns + 2));
    EXPECT_EQ(drawn.front(), whole.front());
    EXPECT_EQ(drawn.back(), whole.back());
    EXPECT_TRUE(EnvelopeOf(drawn, lo, hi, columns) == EnvelopeOf(whole, lo, hi, columns));
    // Points of the series, in its order.
    qsizetype at = 0;
    for (const QPointF& p : drawn) {
        while (at < whole.size() && whole[at] != p) {
            ++at;
        }
        ASSERT_LT(at, whole.size()) << p.x() << ' ' << p.y();
        ++at;
    }
}

void AddAll(TLineSeries* series, const QList<QPointF>& points) {
    for (const QPointF& p : points) {
        series->AddXY(p.x(), p.y());
    }
}

TEST(ChartReduction, ColumnsOfThePlot) {
    struct Case {
        double x;
        int column;
    } const cases[] = {
        {-1.0, -1},  {0.0, 0},    {0.0999, 0},  {0.1, 1},     {4.95, 49},
        {9.999, 99}, {10.0, 100}, {1e300, 100}, {-1e300, -1}, {std::nan(""), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TChart::ColumnOf(c.x, 0.0, 10.0, 100), c.column) << c.x;
    }
}

// Drawn reduced as laid out first, zoomed into, resized, scaled for the
// presenter and reset: each time the line covers every column as the whole
// series does, from its first point to its last.
TEST(ChartReduction, ALongSeriesIsDrawnWithTheWholeSeriesEnvelope) {
    TChart chart;
    chart.resize(900, 320);
    ASSERT_TRUE(ShowAndActivate(&chart));
    TLineSeries* series = chart.Series(0);
    const QList<QPointF> points = Noisy(kLong, 7);
    AddAll(series, points);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.Drawn(); }));
    EXPECT_EQ(series->Points(), points);  // the series keeps them all
    {
        SCOPED_TRACE("laid out");
        ExpectDrawnEnvelopeOfWhole(&chart, series);
    }
    {
        SCOPED_TRACE("zoomed in");
        Axis(&chart, Qt::Horizontal)->setRange(123.456, 234.5);
        EXPECT_LT(series->Line()->points().front().x(), 123.456);
        EXPECT_GT(series->Line()->points().back().x(), 234.5);
        ExpectDrawnEnvelopeOfWhole(&chart, series);
    }
    {
        SCOPED_TRACE("narrower");
        chart.resize(520, 320);
        ASSERT_TRUE(QTest::qWaitFor([&] { return chart.chart()->plotArea().width() < 500; }));
        ExpectDrawnEnvelopeOfWhole(&chart, series);
    }
    {
        SCOPED_TRACE("presenter scale");
        const int before = chart.Columns();
        chart.SetScale(2.0, QRect(chart.pos(), QSize(1300, 640)));
        EXPECT_GT(chart.Columns(), before);
        ExpectDrawnEnvelopeOfWhole(&chart, series);
    }
    {
        SCOPED_TRACE("reset");
        chart.ResetView();
        ExpectDrawnEnvelopeOfWhole(&chart, series);
    }
    {
        SCOPED_TRACE("a picture");
        const QImage image = chart.RunImage();
        EXPECT_FALSE(image.isNull());
        ExpectDrawnEnvelopeOfWhole(&chart, series);
    }
}

// Up to the limit a series is handed to the chart point for point, as every
// chart of the window is; one point more and it is reduced; wider, so that it
// is short again, point for point again. A short series beside a long one
// stays whole.
TEST(ChartReduction, AShortSeriesIsDrawnPointForPoint) {
    TChart chart;
    chart.resize(900, 320);
    ASSERT_TRUE(ShowAndActivate(&chart));
    TLineSeries* series = chart.Series(0);
    TLineSeries* beside = chart.AddSeries(Qt::blue);
    AddAll(beside, Noisy(300, 3));
    AddAll(series, Noisy(300, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.Drawn(); }));
    // The plot as laid out with points and the legend beside it.
    const int limit = chart.DrawnLimit();
    ASSERT_EQ(limit, std::max(TChart::kDrawnFloor, 4 * chart.Columns()));
    const QList<QPointF> points = Noisy(limit + 1, 5);
    struct Case {
        int count;
        bool reduced;
    } const cases[] = {{1, false}, {300, false}, {limit, false}, {limit + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        series->Clear();
        AddAll(series, points.first(c.count));
        ASSERT_TRUE(QTest::qWaitFor([&] { return chart.Drawn(); }));
        if (c.count >= limit) {
            ASSERT_EQ(chart.DrawnLimit(), limit);  // the same legend as measured
        }
        EXPECT_EQ(series->Reduced(), c.reduced);
        if (c.reduced) {
            EXPECT_LT(series->Line()->count(), c.count);
            ExpectDrawnEnvelopeOfWhole(&chart, series);
        } else {
            EXPECT_EQ(series->Line()->points(), series->Points());
        }
        EXPECT_FALSE(beside->Reduced());
        EXPECT_EQ(beside->Line()->points(), beside->Points());
    }
    // Wide enough for all of them: whole again.
    chart.resize(1400, 320);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.DrawnLimit() > limit + 1; }));
    EXPECT_FALSE(series->Reduced());
    EXPECT_EQ(series->Line()->points(), series->Points());
}

// Points added one at a time, the chart painted after every thousand: the
// line never holds more than the columns can show, and ends with the envelope
// of all of them.
TEST(ChartReduction, AddingALongSeriesKeepsTheLineToThePlotsColumns) {
    TChart chart;
    chart.resize(700, 300);
    ASSERT_TRUE(ShowAndActivate(&chart));
    TLineSeries* series = chart.Series(0);
    const QList<QPointF> points = Noisy(kLong, 11);
    qsizetype most = 0;
    for (int k = 0; k < kLong; ++k) {
        series->AddXY(points[k].x(), points[k].y());
        if ((k + 1) % 1000 == 0) {
            QCoreApplication::sendPostedEvents();
            chart.repaint();
            ASSERT_TRUE(chart.Drawn());
            const qsizetype bound = std::max(TChart::kDrawnFloor, 4 * (chart.Columns() + 2));
            ASSERT_LE(series->Line()->count(), bound) << k;
            EXPECT_EQ(series->Line()->points().back(), points[k]);
            most = std::max<qsizetype>(most, series->Line()->count());
        }
    }
    EXPECT_GT(most, qsizetype{2} * chart.Columns());  // reduced, not emptied
    EXPECT_EQ(series->Points(), points);
    ExpectDrawnEnvelopeOfWhole(&chart, series);
}

// The axes of a long series span all its points, the lone spikes included,
// by the same range rule as any chart's; and again after a zoom is undone.
TEST(ChartReduction, TheAxesOfALongSeriesSpanAllItsPoints) {
    TChart chart;
    chart.resize(800, 300);
    ASSERT_TRUE(ShowAndActivate(&chart));
    TLineSeries* series = chart.Series(0);
    QList<QPointF> points = Noisy(kLong, 13);
    points[kLong / 2 + 17].setY(1e6);  // a spike no column around it hides
    AddAll(series, points);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.Drawn(); }));
    double x0 = points.front().x(), x1 = x0, y0 = points.front().y(), y1 = y0;
    for (const QPointF& p : points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    auto expectWhole = [&] {
        const auto [xLo, xHi] = TChart::SteppableRange(x0, x1);
        const auto [yLo, yHi] = TChart::SteppableRange(y0, y1);
        EXPECT_EQ(Axis(&chart, Qt::Horizontal)->min(), xLo);
        EXPECT_EQ(Axis(&chart, Qt::Horizontal)->max(), xHi);
        EXPECT_EQ(Axis(&chart, Qt::Vertical)->min(), yLo);
        EXPECT_EQ(Axis(&chart, Qt::Vertical)->max(), yHi);
        EXPECT_TRUE(series->Line()->points().contains(points[kLong / 2 + 17]));
    };
    ASSERT_TRUE(series->Reduced());
    expectWhole();
    chart.chart()->zoomIn(QRectF(chart.chart()->plotArea().center(), QSizeF(40, 40)));
    EXPECT_LT(Axis(&chart, Qt::Horizontal)->max() - Axis(&chart, Qt::Horizontal)->min(), x1 - x0);
    chart.ResetView();
    expectWhole();
}

// The legend beside a long series is as wide as the widest value text of all
// its points, also of one that no column draws; in a new font as well, and
// only of the new points once the series is cleared.
TEST(ChartReduction, TheLegendIsAsWideAsTheWidestValueOfAllPoints) {
    QLocale::setDefault(QLocale::c());
    TChart narrow;  // one value "1.375" among "1.25" and "1.5"
    TChart wide;    // "1.25" and "1.5" only
    for (TChart* chart : {&narrow, &wide}) {
        chart->resize(900, 300);
        ASSERT_TRUE(ShowAndActivate(chart));
    }
    const int odd = kLong / 2 + 1;
    for (int k = 0; k < kLong; ++k) {
        const double y = k % 2 == 0 ? 1.25 : 1.5;
        narrow.Series(0)->AddXY(k, k == odd ? 1.375 : y);
        wide.Series(0)->AddXY(k, y);
    }
    auto drawn = [&] { return narrow.Drawn() && wide.Drawn(); };
    ASSERT_TRUE(QTest::qWaitFor(drawn));
    ASSERT_TRUE(narrow.Series(0)->Reduced());
    EXPECT_FALSE(narrow.Series(0)->Line()->points().contains(QPointF(odd, 1.375)));
    auto plotWidth = [](TChart& chart) { return chart.chart()->plotArea().width(); };
    EXPECT_LT(plotWidth(narrow), plotWidth(wide));

    for (TChart* chart : {&narrow, &wide}) {
        chart->SetScale(1.5, QRect(chart->pos(), QSize(1350, 450)));
    }
    EXPECT_LT(plotWidth(narrow), plotWidth(wide));

    for (TChart* chart : {&narrow, &wide}) {
        chart->Series(0)->Clear();
        for (int k = 0; k < kLong; ++k) {
            chart->Series(0)->AddXY(k, k % 2 == 0 ? 1.25 : 1.5);
        }
    }
    ASSERT_TRUE(QTest::qWaitFor(drawn));
    EXPECT_EQ(plotWidth(narrow), plotWidth(wide));
}

}  // namespace
