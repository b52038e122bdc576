/*
 * Turns a finished or partial run into two series of points against the pass number and paints
 * them into an image of fixed size. SummaryPlotPoints picks the points, and SummaryPlotImage calls
 * it, settles the value range and the tick step, and only then lays out the frame, since the left
 * margin depends on the widest tick label. The px and py functions map passes and values to pixels
 * for the grid, the lines and the markers alike. A run without points still gives a picture with a
 * frame, axes and a key.
 */
#include "window/summary_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/fit/search_run.h"
#include "core/number_text.h"
#include "core/plant.h"
#include "core/run_texts.h"
#include "widgets/chart.h"

namespace {

// Each line shares its colour with its entry in the key.
const QColor kXStarColor(Qt::blue);
const QColor kTopColor(Qt::darkGreen);

// The size is in pixels, so the text keeps its proportion to the picture whatever the resolution.
// The style hint picks another sans serif where the named font is absent.
QFont PlotFont(bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12);
    f.setBold(bold);
    return f;
}

// A tick's text with as many decimals as the step needs: "0,25" for a step of 0,05.
QString TickText(double v, double step, const NumberFormat& format) {
    // The 1e-9 keeps a rounding error in the logarithm from adding a decimal: a step of 0.1 must
    // give 1, not 2. Steps of 1 and above give zero or less and are clamped to 0.
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 18);
    return NumberToFixedText(v, 15, decimals, format);
}

// The ticks of [lo, hi] at multiples of `step`.
QList<double> Ticks(double lo, double hi, double step) {
    QList<double> ticks;
    // Multiplying k by the step, instead of adding the step up, keeps errors from accumulating.
    // The small allowance keeps a last tick that rounding puts just above hi, and the count of 100
    // bounds the loop.
    for (double k = std::ceil(lo / step); k * step <= hi + step * 1e-9 && ticks.size() < 100; ++k) {
        // ceil gives negative zero for a lo just below 0, such as -0.3 with a step of 0.5; it is
        // replaced by plain zero.
        ticks.append(k * step == 0.0 ? 0.0 : k * step);
    }
    return ticks;
}

}  // namespace

SummaryPoints SummaryPlotPoints(const RunRecord& run) {
    SummaryPoints points;
    for (size_t p = 0; p < run.passes.size(); ++p) {
        const PassRecord& pass = run.passes[p];
        const double number = static_cast<double>(p + 1);
        // A pass without a model adds no point but keeps its number, so the line joins its
        // neighbours across the gap.
        if (pass.fitted && pass.fit.model) {
            points.xStar.append(QPointF(number, pass.fit.model->xStar));
        }
        if (!pass.samples.empty()) {
            if (const std::optional<double> top =
                    PlantOptimum(run.settings.plant, pass.samples.back().t)) {
                points.top.append(QPointF(number, *top));
            }
        }
    }
    return points;
}

QImage SummaryPlotImage(const RunRecord& run) {
    const SummaryPoints points = SummaryPlotPoints(run);
    QImage image(kSummaryPlotWidth, kSummaryPlotHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);  // 96 dpi, as the charts' pictures
    image.setDotsPerMeterY(3780);

    // At least 1, because px divides by it even when the run has no passes.
    const int passes = std::max(1, static_cast<int>(run.passes.size()));
    double lo = 0.0;
    double hi = 0.0;
    bool any = false;
    for (const QList<QPointF>* series : {&points.xStar, &points.top}) {
        for (const QPointF& p : *series) {
            // The first point sets both ends, so the initial 0 does not stretch the range of
            // values far from zero.
            lo = any ? std::min(lo, p.y()) : p.y();
            hi = any ? std::max(hi, p.y()) : p.y();
            any = true;
        }
    }
    std::tie(lo, hi) = TChart::SteppableRange(lo, hi);
    // A twentieth of the range each way, so that no point lies on the frame.
    const double pad = (hi - lo) / 20.0;
    std::tie(lo, hi) = TChart::SteppableRange(lo - pad, hi + pad);
    const double yStep = TChart::TickStep(lo, hi, 5);
    // Rounding outward puts a tick on both edges of the frame: with a step of 0.5, 0.3 to 2.1
    // becomes 0 to 2.5.
    lo = std::floor(lo / yStep) * yStep;
    hi = std::ceil(hi / yStep) * yStep;
    const QList<double> yTicks = Ticks(lo, hi, yStep);
    // A whole step of at least 1 keeps the ticks on real passes. Ticks are multiples of it, so a
    // step of 2 labels 2, 4, 6 and not 1.
    const double xStep = std::max(1.0, std::ceil(TChart::TickStep(1.0, passes, 10)));
    const QList<double> xTicks = Ticks(1.0, passes, xStep);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = PlotFont();
    painter.setFont(font);
    const QFontMetricsF fm(font, &image);
    double labelWidth = 0.0;
    for (double y : yTicks) {
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(TickText(y, yStep, run.format)));
    }
    const double line = fm.height();
    const QRectF plot(QPointF(labelWidth + 14.0, 2.0 * line + 8.0),
                      QPointF(kSummaryPlotWidth - 16.0, kSummaryPlotHeight - 2.0 * line - 10.0));
    // Each pass stands in the middle of an equal slot: of 4 passes, the first lies at 1/8 of the
    // width and the last at 7/8.
    const auto px = [&](double x) {
        return plot.left() + (x - 0.5) / static_cast<double>(passes) * plot.width();
    };
    const auto py = [&](double y) { return plot.bottom() - (y - lo) / (hi - lo) * plot.height(); };

    // Grid, ticks and their labels.
    painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
    for (double y : yTicks) {
        painter.drawLine(QPointF(plot.left(), py(y)), QPointF(plot.right(), py(y)));
    }
    painter.setPen(Qt::black);
    for (double y : yTicks) {
        painter.drawText(QRectF(0.0, py(y) - line / 2, plot.left() - 6.0, line),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(y, yStep, run.format));
    }
    for (double x : xTicks) {
        painter.drawLine(QPointF(px(x), plot.bottom()), QPointF(px(x), plot.bottom() + 4.0));
        painter.drawText(QRectF(px(x) - 30.0, plot.bottom() + 5.0, 60.0, line), Qt::AlignCenter,
                         QString::number(static_cast<int>(x)));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 5.0 + line, plot.width(), line),
                     Qt::AlignCenter, PassAxisTitle());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // The true top dashed under X*, with square markers; X* with round ones.
    const auto draw = [&](const QList<QPointF>& series, const QPen& pen, bool round) {
        QPainterPath path;
        for (qsizetype i = 0; i < series.size(); ++i) {
            const QPointF at(px(series[i].x()), py(series[i].y()));
            i == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        painter.setPen(pen);
        // With a brush set, drawPath would fill the area under the open line. A series of one
        // point draws no line here, only its marker.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // A solid thin pen, or the dashes of the line would break up the marker's outline.
        painter.setPen(QPen(pen.color(), 1));
        painter.setBrush(pen.color());
        for (const QPointF& p : series) {
            const QRectF marker(px(p.x()) - 3.5, py(p.y()) - 3.5, 7.0, 7.0);
            round ? painter.drawEllipse(marker) : painter.drawRect(marker);
        }
    };
    draw(points.top, QPen(kTopColor, 1.5, Qt::DashLine), false);
    draw(points.xStar, QPen(kXStarColor, 2), true);

    // The key above the plot, left to right: X*, then x_opt where there is one.
    double x = plot.left();
    const double keyY = line / 2 + 4.0;
    const auto key = [&](const QString& text, const QPen& pen) {
        painter.setPen(pen);
        painter.drawLine(QPointF(x, keyY), QPointF(x + 24.0, keyY));
        painter.setPen(Qt::black);
        const double width = fm.horizontalAdvance(text);
        painter.drawText(QRectF(x + 30.0, keyY - line / 2, width + 2.0, line),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        // Moves x past this entry, so the next call draws to its right.
        x += 30.0 + width + 24.0;
    };
    key(CoefficientNames()[3], QPen(kXStarColor, 2));
    if (!points.top.isEmpty()) {
        key(TrueOptimumName(), QPen(kTopColor, 1.5, Qt::DashLine));
    }
    painter.end();
    return image;
}
