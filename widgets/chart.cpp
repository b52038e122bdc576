#include "widgets/chart.h"

#include <QApplication>
#include <QChart>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "widgets/fonts.h"

namespace {

constexpr int kTextPixels = 11;  // Arial 8 pt at 96 dpi
constexpr double kTickGap = 6.0;
constexpr double kTitleInset = 9.0;  // the title's box from the panel's top
constexpr double kLegendMark = 12.0;
constexpr double kLegendPad = 4.0;

QFont ChartFont() {
    return LayoutFont(QStringLiteral("Arial"), kTextPixels);
}

// A step of 1, 2 or 5 times a power of ten that fits about `count` steps in `span`.
double NiceStep(double span, int count) {
    const double raw = span / std::max(count, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= m * magnitude) {
            return m * magnitude;
        }
    }
    return 10.0 * magnitude;
}

// The unit in the last place of |v|: the gap to the next double away from zero.
double Ulp(double v) {
    const double a = std::fabs(v);
    return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

// The chart's axes keep within this bound, so that spans, steps and positions
// computed from a range stay finite.
constexpr double kRangeLimit = std::numeric_limits<double>::max() / 4;
// A range spans at least this many units in the last place of its larger end,
// and a tick interval is at least kMinTickUlps of them: stepping from the
// smallest to the largest tick then always moves and ends.
constexpr double kMinSpanUlps = 32.0;
constexpr double kMinTickUlps = 4.0;

QList<double> TickValues(const QValueAxis* axis) {
    QList<double> ticks;
    const double step = axis->tickInterval();
    if (!(step > 0.0)) {
        return ticks;
    }
    const double lo = axis->min();
    const double hi = axis->max();
    const double eps = step * 1e-9;
    for (double v = axis->tickAnchor(); v <= hi + eps && ticks.size() < 1000; v += step) {
        if (v >= lo - eps) {
            ticks << (std::fabs(v) < eps ? 0.0 : v);
        }
    }
    return ticks;
}

}  // namespace

std::pair<double, double> TChart::SteppableRange(double lo, double hi) {
    if (std::isnan(lo) || std::isnan(hi)) {
        return {0.0, 1.0};
    }
    if (lo > hi) {
        std::swap(lo, hi);
    }
    lo = std::clamp(lo, -kRangeLimit, kRangeLimit);
    hi = std::clamp(hi, -kRangeLimit, kRangeLimit);
    if (lo == hi) {
        lo -= 1.0;
        hi += 1.0;
    }
    const double minSpan = kMinSpanUlps * Ulp(std::max(std::fabs(lo), std::fabs(hi)));
    if (hi - lo < minSpan) {
        // Around the centre, by multiples of the larger end's unit: exact.
        const double mid =
            std::clamp(lo / 2 + hi / 2, -kRangeLimit + minSpan, kRangeLimit - minSpan);
        lo = mid - minSpan / 2;
        hi = mid + minSpan / 2;
    }
    return {lo, hi};
}

double TChart::TickStep(double lo, double hi, int count) {
    const double floor = kMinTickUlps * Ulp(std::max(std::fabs(lo), std::fabs(hi)));
    return std::max(NiceStep(hi - lo, count), floor);
}

// The QChart takes ownership of the line when the chart adds it.
TLineSeries::TLineSeries(TChart* chart) : QObject(chart), line_(new QLineSeries()) {}

void TLineSeries::Clear() {
    points_.clear();
    ordered_ = 0;
    ++clears_;
    ++revision_;
    emit Changed();
}

void TLineSeries::AddXY(double x, double y) {
    if (ordered_ == points_.size() && (points_.isEmpty() || x >= points_.back().x())) {
        ++ordered_;
    }
    points_.append(QPointF(x, y));
    ++revision_;
    emit Changed();
}

// The points added since the last read are sorted stably among themselves and
// merged after the ordered ones of equal x: each point then stands after the
// last earlier point whose x is not greater than its own.
const QList<QPointF>& TLineSeries::Points() const {
    if (ordered_ < points_.size()) {
        auto byX = [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); };
        const auto middle = points_.begin() + ordered_;
        std::stable_sort(middle, points_.end(), byX);
        std::inplace_merge(points_.begin(), middle, points_.end(), byX);
        ordered_ = points_.size();
        ++merges_;
    }
    return points_;
}

TChart::TChart(QWidget* parent)
    : QChartView(parent), axisX_(new QValueAxis(this)), axisY_(new QValueAxis(this)) {
    // The view comes with a chart of its own; a replacement would leave it to leak.
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    // The title is drawn with the axis labels, not by the chart: the chart
    // places its own title only while it lays out the plot area itself, and
    // the plot area here is ours.
    title_ = tr("TChart");
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    c->setBackgroundPen(Qt::NoPen);
    c->setBackgroundBrush(palette().color(QPalette::Button));
    c->setDropShadowEnabled(false);
    c->setPlotAreaBackgroundVisible(false);
    c->setMargins(QMargins(0, 0, 0, 0));

    for (QValueAxis* axis : {axisX_, axisY_}) {
        // The tick labels are drawn by this chart in the user's number format.
        // The chart still lays out its own hidden ones, shortening each to fit;
        // as a blank they fit at once.
        axis->setLabelsVisible(false);
        axis->setLabelFormat(QStringLiteral(" "));
        axis->setLinePen(QPen(QColor(Qt::black), 1));
        axis->setGridLinePen(QPen(QColor(Qt::gray), 1, Qt::DotLine));
        axis->setMinorGridLineVisible(false);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0.0);
        axis->setTickInterval(0.2);
        axis->setRange(0.0, 1.0);
    }
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        // A zoom or a shift by the user changes the range: labels and ticks follow.
        connect(axis, &QValueAxis::rangeChanged, this, [this, axis](qreal min, qreal max) {
            if (rescaling_) {
                return;
            }
            const auto [lo, hi] = SteppableRange(min, max);
            if (lo != min || hi != max) {
                SetAxisRange(axis, lo, hi);
            }
            UpdateLayout();
        });
    }

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setRenderHint(QPainter::Antialiasing, false);
    setRubberBand(QChartView::RectangleRubberBand);
    AddSeries(QColor(Qt::red));
}

TLineSeries* TChart::AddSeries(const QColor& color, bool behind) {
    auto* series = new TLineSeries(this);
    QPen pen{color};
    pen.setWidth(1);
    series->Line()->setPen(pen);
    series->Line()->setPointsVisible(false);
    // The chart draws its series in the order they were added.
    auto attach = [this](QLineSeries* line) {
        chart()->addSeries(line);
        line->attachAxis(axisX_);
        line->attachAxis(axisY_);
    };
    attach(series->Line());
    if (behind) {
        for (TLineSeries* over : series_) {
            chart()->removeSeries(over->Line());
            attach(over->Line());
        }
    }
    connect(series, &TLineSeries::Changed, this, &TChart::OnSeriesChanged);
    series_.append(series);
    return series;
}

void TChart::SetSegments(const QList<Segment>& segments) {
    segments_ = segments;
    viewport()->update();
}

QFont TChart::Font() const {
    return scale_ == 1.0 ? ChartFont()
                         : LayoutFont(QStringLiteral("Arial"), qRound(kTextPixels * scale_));
}

// Fonts, gaps, lines and markers all in the same proportion; the lines and
// markers from the widths and sizes their owners gave them.
void TChart::SetScale(double scale, const QRect& geometry) {
    if (scale != scale_) {
        ApplyScale(scale);
    }
    setGeometry(geometry);  // a new size lays out, the chart's own layout with it
    if (layoutPending_) {
        UpdateLayout();
        ActivateLayout();  // drawn at once, not at the next pass of the loop
    }
}

void TChart::ApplyScale(double scale) {
    scale_ = scale;
    for (QValueAxis* axis : {axisX_, axisY_}) {
        QPen line = axis->linePen();
        line.setWidthF(scale_);
        axis->setLinePen(line);
        QPen grid = axis->gridLinePen();
        grid.setWidthF(scale_);
        axis->setGridLinePen(grid);
    }
    for (TLineSeries* series : series_) {
        ScaleLine(series);
    }
    layoutPending_ = true;
}

void TChart::ScaleLine(TLineSeries* series) {
    QLineSeries* line = series->Line();
    QPen pen = line->pen();
    if (series->basePen_ < 0.0 || pen.widthF() != series->scaledPen_ ||
        line->markerSize() != series->scaledMarker_) {
        // Not scaled yet, or given a new pen by its owner: that is its own size.
        series->basePen_ = pen.widthF();
        series->baseMarker_ = line->markerSize();
    }
    pen.setWidthF(series->basePen_ * scale_);
    series->scaledPen_ = pen.widthF();
    series->scaledMarker_ = series->baseMarker_ * scale_;
    if (line->pen() != pen) {
        line->setPen(pen);
    }
    if (line->markerSize() != series->scaledMarker_) {
        line->setMarkerSize(series->scaledMarker_);
    }
}

void TChart::SetMarkerMargin(double pixels) {
    if (markerMargin_ != pixels) {
        markerMargin_ = pixels;
        ResetView();
    }
}

void TChart::SetKey(const QList<KeyRow>& rows, const QString& part) {
    auto at = std::find_if(keyParts_.begin(), keyParts_.end(),
                           [&part](const auto& p) { return p.first == part; });
    if (at == keyParts_.end()) {
        keyParts_.append({part, rows});
    } else {
        at->second = rows;
    }
    QList<KeyRow> key;
    for (const auto& p : keyParts_) {
        key += p.second;
    }
    const bool same =
        key.size() == key_.size() &&
        std::equal(key.begin(), key.end(), key_.begin(), [](const KeyRow& a, const KeyRow& b) {
            return a.text == b.text && a.color == b.color;
        });
    if (!same) {
        key_ = key;
        UpdateLayout();  // the key's rows may take room from the plot
    }
}

void TChart::SetTitle(const QString& title) {
    if (title_ != title) {
        title_ = title;
        UpdateLayout();  // the key stands left of the title
        viewport()->update();
    }
}

QRectF TChart::TitleRect() const {
    const QFontMetricsF fm(Font());
    const double boxWidth = fm.horizontalAdvance(title_) + 2.0;
    const double left = qRound(width() / 2.0 - boxWidth / 2.0) + 1.0;
    const double top = qRound(kTitleInset * scale_) + 1.0;
    return QRectF(left, top, boxWidth, fm.height());
}

// The key's labels in a row from the plot's left edge up to the title, and
// on in rows under the title across the chart, each row one line high.
QList<QRectF> TChart::LayKey(const QFontMetricsF& fm, double plotLeft) const {
    QList<QRectF> rects;
    const double gap = fm.horizontalAdvance(u' ');
    const QRectF title = TitleRect();
    const double titleLeft = title.left() - gap;
    const double chartRight = width() - 6.0 * scale_;
    double x = plotLeft;
    int line = 0;
    for (const KeyRow& row : key_) {
        const double w = fm.horizontalAdvance(row.text);
        while (x + w > (line == 0 ? titleLeft : chartRight) && !(line > 0 && x == plotLeft)) {
            ++line;
            x = plotLeft;
        }
        const double y =
            line == 0 ? 4.0 * scale_ : title.bottom() + 2.0 * scale_ + (line - 1) * fm.height();
        rects.append(QRectF(x, y, w + 1, fm.height()));
        x += w + gap;
    }
    return rects;
}

void TChart::SetLabels(const Labels& window, const Labels& picture) {
    windowLabels_ = window;
    pictureLabels_ = picture;
    UpdateLayout();
}

QList<const TLineSeries*> TChart::NamedSeries() const {
    QList<const TLineSeries*> named;
    for (const TLineSeries* series : series_) {
        if (!series->Name().isEmpty() && series->Line()->isVisible()) {
            named.append(series);
        }
    }
    return named;
}

bool TChart::HasPoints() const {
    for (const TLineSeries* series : series_) {
        if (series->Count() > 0) {
            return true;
        }
    }
    return false;
}

QStringList TChart::LegendTexts() const {
    QStringList texts;
    if (ShownLabels().seriesLegend) {
        for (const TLineSeries* series : NamedSeries()) {
            texts << series->Name();
        }
    } else {
        for (const QPointF& p : LegendPoints()) {
            texts << ValueText(p.y());
        }
    }
    return texts;
}

void TChart::SetNumberFormat(const NumberFormat& format) {
    if (format_ != format) {
        format_ = format;
        UpdateLayout();
        viewport()->update();
    }
}

// Changes of the points are drawn at the next pass of the event loop, all at
// once: a run adds its points without returning to the loop. The line takes
// them in one replacement: appending a list adds its points one by one, and
// the chart would lay out the whole line again for each.
void TChart::OnSeriesChanged() {
    if (!syncPending_) {
        syncPending_ = true;
        QMetaObject::invokeMethod(this, &TChart::SyncWithSeries, Qt::QueuedConnection);
    }
}

// A long series is left to the layout that follows, which reduces it to the
// plot's new columns over the axes' new range.
void TChart::SyncWithSeries() {
    syncPending_ = false;
    const int limit = DrawnLimit();
    for (TLineSeries* series : series_) {
        if (scale_ != 1.0 || series->basePen_ >= 0.0) {
            ScaleLine(series);  // a series made or given a pen since the last scale
        }
        if (series->Count() > limit) {
            continue;
        }
        series->reduced_ = false;
        QLineSeries* line = series->Line();
        if (line->points() != series->Points()) {
            line->replace(series->Points());
        }
    }
    ResetView();
}

int TChart::Columns() const {
    const double pixels = chart()->plotArea().width() * devicePixelRatioF();
    return std::max(1, static_cast<int>(std::ceil(pixels)));
}

int TChart::DrawnLimit() const {
    return std::max(kDrawnFloor, 4 * Columns());
}

int TChart::ColumnOf(double x, double lo, double hi, int columns) {
    const double at = (x - lo) / (hi - lo) * columns;
    if (!(at >= 0.0)) {
        return -1;  // NaN too
    }
    return at >= columns ? columns : static_cast<int>(at);
}

// One pass over the points: each run of points in one column gives its first,
// lowest, highest and last point, each once, in the order they come.
QList<QPointF> TChart::ReducedPoints(const QList<QPointF>& points, double lo, double hi,
                                     int columns) {
    QList<QPointF> out;
    out.reserve(4 * (columns + 2) + 4);
    const qsizetype n = points.size();
    qsizetype i = 0;
    while (i < n) {
        const int column = ColumnOf(points[i].x(), lo, hi, columns);
        qsizetype low = i;
        qsizetype high = i;
        qsizetype j = i + 1;
        for (; j < n && ColumnOf(points[j].x(), lo, hi, columns) == column; ++j) {
            const double y = points[j].y();
            if (y < points[low].y()) {
                low = j;
            }
            if (y > points[high].y()) {
                high = j;
            }
        }
        qsizetype kept[4] = {i, std::min(low, high), std::max(low, high), j - 1};
        for (int k = 0; k < 4; ++k) {
            if (k == 0 || kept[k] != kept[k - 1]) {
                out.append(points[kept[k]]);
            }
        }
        i = j;
    }
    return out;
}

// The long series reduced to the plot's columns over the x axis's range, when
// the points, the columns or the range changed since they were last reduced;
// a reduced series that is no longer long is drawn point for point again.
void TChart::FitLines() {
    const int columns = Columns();
    const int limit = std::max(kDrawnFloor, 4 * columns);
    const double lo = axisX_->min();
    const double hi = axisX_->max();
    for (TLineSeries* series : series_) {
        if (series->Count() <= limit) {
            if (series->reduced_) {
                series->reduced_ = false;
                series->Line()->replace(series->Points());
            }
            continue;
        }
        if (series->reduced_ && series->reducedRevision_ == series->revision_ &&
            series->reducedColumns_ == columns && series->reducedFrom_ == lo &&
            series->reducedTo_ == hi) {
            continue;
        }
        series->Line()->replace(ReducedPoints(series->Points(), lo, hi, columns));
        series->reduced_ = true;
        series->reducedRevision_ = series->revision_;
        series->reducedColumns_ = columns;
        series->reducedFrom_ = lo;
        series->reducedTo_ = hi;
    }
}

// The legend lists what the first series' line shows, which may lag the
// series until the next pass of the loop; of a long series, whose line shows
// it reduced, the series' own points.
bool TChart::LegendOfWholeSeries() const {
    const TLineSeries* first = series_.front();
    return first->Reduced() || first->Count() > DrawnLimit();
}

QList<QPointF> TChart::LegendPoints() const {
    const TLineSeries* first = series_.front();
    return LegendOfWholeSeries() ? first->Points() : first->Line()->points();
}

// The widest value text of every point of the first series. Each distinct
// text is measured once in a font: the points added since the last call are
// read, and a new font measures the texts seen again; points that moved are
// read again, each text measured only if it is new.
double TChart::LegendWidest(const QFontMetricsF& fm) {
    const TLineSeries* first = series_.front();
    const QList<QPointF>& points = first->Points();
    WidestSoFar& w = widestSoFar_;
    if (w.series != first || w.clears != first->clears_ || w.format != format_) {
        w = WidestSoFar{first, first->clears_, first->merges_, 0, format_, QFont(), {}, 0.0};
    }
    if (w.merges != first->merges_ || w.read > points.size()) {
        w.merges = first->merges_;
        w.read = 0;
    }
    const QFont font = Font();
    if (w.font != font) {
        w.font = font;
        w.widest = 0.0;
        for (auto it = w.widths.begin(); it != w.widths.end(); ++it) {
            it.value() = fm.horizontalAdvance(it.key());
            w.widest = std::max(w.widest, it.value());
        }
    }
    for (; w.read < points.size(); ++w.read) {
        const QString text = ValueText(points[w.read].y());
        if (!w.widths.contains(text)) {
            const double width = fm.horizontalAdvance(text);
            w.widths.insert(text, width);
            w.widest = std::max(w.widest, width);
        }
    }
    return w.widest;
}

TChart::RunOnly::RunOnly(TChart* chart) : chart_(chart), scale_(chart->scale_) {
    chart->picture_ = true;
    for (TLineSeries* series : chart->series_) {
        if (series->ViewOnly() && series->Line()->isVisible()) {
            series->Line()->setVisible(false);
            hidden_.append(series->Line());
        }
    }
    geometry_ = chart->geometry();
    const QSize own = chart->pictureSize_.isValid() ? chart->pictureSize_
                                                    : QSize(qRound(geometry_.width() / scale_),
                                                            qRound(geometry_.height() / scale_));
    resized_ = scale_ != 1.0 || own != geometry_.size();
    if (resized_) {
        // At its own size: a picture is the same at any presenter scale and arrangement.
        chart->SetScale(1.0, QRect(geometry_.topLeft(), own));
    }
    chart->UpdateLayout();  // the picture's titles and legend
    chart->ActivateLayout();
}

TChart::RunOnly::~RunOnly() {
    chart_->picture_ = false;
    for (QLineSeries* line : hidden_) {
        line->setVisible(true);
    }
    if (resized_) {
        chart_->SetScale(scale_, geometry_);
    } else {
        chart_->UpdateLayout();
        chart_->ActivateLayout();
    }
}

// The chart lays out its plot area, axes and grid at the next pass of the
// event loop, and not at all for a plot area given while its layout stands;
// a new scale or a picture taken before then needs it now.
void TChart::ActivateLayout() {
    if (QGraphicsLayout* layout = chart()->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

QImage TChart::RunImage() {
    const RunOnly runOnly(this);
    return grab().toImage();
}

// The axes take in every point of every series, drawn reduced or not.
void TChart::ResetView() {
    bool any = false;
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    for (const TLineSeries* series : series_) {
        for (const QPointF& p : series->Points()) {
            if (!any) {
                any = true;
                x0 = x1 = p.x();
                y0 = y1 = p.y();
            }
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    rescaling_ = true;
    if (!any) {
        SetAxisRange(axisX_, 0.0, 1.0);
        SetAxisRange(axisY_, 0.0, 1.0);
    } else {
        if (markerMargin_ > 0.0) {
            // Each end moves out so that a point there stands the margin inside
            // the plot: the span grows by the plot's size over what is left of it.
            const QRectF plot = chart()->plotArea();
            const double margin = markerMargin_ * scale_;
            auto widen = [margin](double& lo, double& hi, double pixels) {
                const double inner = std::max(pixels - 2.0 * margin, pixels / 4.0);
                const double pad = (hi - lo) * margin / inner;
                if (std::isfinite(pad)) {
                    lo -= pad;
                    hi += pad;
                }
            };
            widen(x0, x1, std::max(plot.width(), 10.0));
            widen(y0, y1, std::max(plot.height(), 10.0));
        }
        SetAxisRange(axisX_, x0, x1);
        SetAxisRange(axisY_, y0, y1);
    }
    rescaling_ = false;
    UpdateLayout();
}

// Every range an axis is given comes here, the user's zoom and shift included
// (through rangeChanged): widened where it is too narrow to step through, with
// a coarse interval anchored at its start until the layout sets the right one,
// since the old interval and anchor over the new range could ask the chart
// for thousands of grid lines or more.
void TChart::SetAxisRange(QValueAxis* axis, double lo, double hi) {
    const auto [from, to] = SteppableRange(lo, hi);
    const bool was = rescaling_;
    rescaling_ = true;
    axis->setTickInterval(TickStep(from, to, 1));
    axis->setTickAnchor(from);
    axis->setRange(from, to);
    rescaling_ = was;
}

void TChart::UpdateTicks(QValueAxis* axis, double pixels, double labelExtent) {
    const double span = axis->max() - axis->min();
    if (!(span > 0.0) || !std::isfinite(span)) {
        return;
    }
    const int count =
        std::max(1, static_cast<int>(pixels / (labelExtent + (kTickGap * scale_) * 2)));
    const double step = TickStep(axis->min(), axis->max(), count);
    axis->setTickInterval(step);
    axis->setTickAnchor(std::ceil(axis->min() / step) * step);
}

void TChart::UpdateLayout() {
    layoutPending_ = false;
    ++layouts_;
    QChart* c = chart();
    const QFontMetricsF fm(Font());
    const bool whole = LegendOfWholeSeries();
    const QList<QPointF> shown = LegendPoints();
    const Labels& labels = ShownLabels();
    const bool hasPoints = labels.seriesLegend ? HasPoints() : !shown.isEmpty();
    const QRectF all(QPointF(0, 0), QSizeF(size()));

    // The legend: one row per point as far as they fit, as wide as the widest
    // value of them all (of a reduced line, of all the series' points); or
    // one row per named series.
    double legendWidth = 0.0;
    legendWidest_ = 0.0;
    if (hasPoints) {
        if (labels.seriesLegend) {
            for (const TLineSeries* series : NamedSeries()) {
                legendWidest_ = std::max(legendWidest_, fm.horizontalAdvance(series->Name()));
            }
        } else if (whole) {
            legendWidest_ = LegendWidest(fm);
        } else {
            for (const QPointF& p : shown) {
                legendWidest_ = std::max(legendWidest_, fm.horizontalAdvance(ValueText(p.y())));
            }
        }
        legendWidth = (kLegendPad * scale_) * 3 + (kLegendMark * scale_) + legendWidest_;
    }
    const double xTitle = hasPoints && !labels.xTitle.isEmpty() ? fm.height() + 2.0 * scale_ : 0.0;
    const double yTitle = hasPoints && !labels.yTitle.isEmpty() ? fm.height() + 4.0 * scale_ : 0.0;
    const double bottom =
        (hasPoints ? fm.height() : 0.0) + (kTickGap * scale_) + 4.0 * scale_ + xTitle;
    double top = fm.height() + 8.0 * scale_;
    double plotHeight = 0.0;
    double left = 0.0;
    auto layVertically = [&] {
        plotHeight = std::max(10.0, all.height() - top - bottom);
        UpdateTicks(axisY_, plotHeight, fm.height());
        left = (kTickGap * scale_) + 6.0 * scale_ + yTitle;
        if (hasPoints) {
            double widest = 0.0;
            for (double v : TickValues(axisY_)) {
                widest = std::max(widest, fm.horizontalAdvance(ValueText(v)));
            }
            left += widest;
        }
    };
    layVertically();
    // The key's rows under the title's row push the plot down.
    keyRects_.clear();
    if (hasPoints && !key_.isEmpty()) {
        keyRects_ = LayKey(fm, left);
        const double keyBottom = keyRects_.back().bottom() + 4.0 * scale_;
        if (keyBottom > top) {
            top = keyBottom + 4.0 * scale_;
            layVertically();
            keyRects_ = LayKey(fm, left);
        }
    }
    const double right = (hasPoints ? legendWidth : 0.0) + 12.0 * scale_;
    const double plotWidth = std::max(10.0, all.width() - left - right);
    UpdateTicks(axisX_, plotWidth, fm.horizontalAdvance(ValueText(axisX_->max())) + 8.0 * scale_);
    c->setPlotArea(QRectF(left, top, plotWidth, plotHeight));
    FitLines();
    viewport()->update();
}

// The plot area for the new size before the view hands that size to the
// chart, which lays itself out then: once, with the plot area it keeps.
void TChart::resizeEvent(QResizeEvent* event) {
    UpdateLayout();
    QChartView::resizeEvent(event);
}

void TChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRectF all(QPointF(0, 0), QSizeF(viewport()->size()));
    // 1-pixel raised bevel around the panel.
    painter->setPen(palette().color(QPalette::Light));
    painter->drawLine(all.topLeft(), QPointF(all.right() - 1, 0));
    painter->drawLine(all.topLeft(), QPointF(0, all.bottom() - 1));
    painter->setPen(palette().color(QPalette::Dark));
    painter->drawLine(QPointF(0, all.bottom() - 1), QPointF(all.right() - 1, all.bottom() - 1));
    painter->drawLine(QPointF(all.right() - 1, 0), QPointF(all.right() - 1, all.bottom() - 1));

    const QFont font = Font();
    const QFontMetricsF fm(font);
    painter->setFont(font);
    painter->setClipRect(all);
    DrawTitle(painter, fm);

    const QList<QPointF> shown = LegendPoints();
    const Labels& labels = ShownLabels();
    if (labels.seriesLegend ? !HasPoints() : shown.isEmpty()) {
        painter->restore();
        return;
    }
    const QRectF plot = chart()->plotArea();
    painter->setPen(QColor(Qt::black));

    auto yPos = [&](double v) {
        return plot.bottom() -
               (v - axisY_->min()) / (axisY_->max() - axisY_->min()) * plot.height();
    };
    auto xPos = [&](double v) {
        return plot.left() + (v - axisX_->min()) / (axisX_->max() - axisX_->min()) * plot.width();
    };
    if (!segments_.isEmpty()) {
        painter->save();
        painter->setClipRect(plot);
        for (const Segment& s : segments_) {
            painter->setPen(QPen(s.color, 1));
            painter->drawLine(QPointF(xPos(s.from.x()), yPos(s.from.y())),
                              QPointF(xPos(s.to.x()), yPos(s.to.y())));
        }
        painter->restore();
    }
    for (double v : TickValues(axisY_)) {
        const QString text = ValueText(v);
        const QRectF box(0, yPos(v) - fm.height() / 2, plot.left() - (kTickGap * scale_),
                         fm.height());
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    for (double v : TickValues(axisX_)) {
        const QString text = ValueText(v);
        const double w = fm.horizontalAdvance(text);
        painter->drawText(QRectF(xPos(v) - w / 2, plot.bottom() + 4 * scale_, w + 1, fm.height()),
                          Qt::AlignCenter, text);
    }

    // The axes' titles: under the x axis's labels, and left of the y axis's
    // labels, turned to read upwards.
    if (!labels.xTitle.isEmpty()) {
        painter->drawText(QRectF(plot.left(), plot.bottom() + 4 * scale_ + fm.height(),
                                 plot.width(), fm.height() + 2 * scale_),
                          Qt::AlignHCenter | Qt::AlignBottom, labels.xTitle);
    }
    if (!labels.yTitle.isEmpty()) {
        painter->save();
        painter->translate(2 * scale_, plot.center().y());
        painter->rotate(-90);
        painter->drawText(QRectF(-plot.height() / 2, 0, plot.height(), fm.height()),
                          Qt::AlignHCenter | Qt::AlignTop, labels.yTitle);
        painter->restore();
    }

    // The key: its labels in rows, each in its colour, where the layout put them.
    for (qsizetype i = 0; i < key_.size() && i < keyRects_.size(); ++i) {
        painter->setPen(key_[i].color);
        painter->drawText(keyRects_[i], Qt::AlignLeft | Qt::AlignVCenter, key_[i].text);
    }
    painter->setPen(QColor(Qt::black));

    // The legend: a white box with one row per point, as many as fit.
    const double rowHeight = fm.height() + 1.0 * scale_;
    const double widest = legendWidest_;
    const double legendWidth = (kLegendPad * scale_) * 3 + (kLegendMark * scale_) + widest;
    // In the window the legend may reach down beside the axis labels; in a
    // picture for a report it ends above them, clear of every tick label.
    const double legendBottom = picture_ ? plot.bottom() : all.height() - 4 * scale_;
    const int fitting = std::max(
        0, static_cast<int>((legendBottom - plot.top() - (kLegendPad * scale_) * 2) / rowHeight));
    const QList<const TLineSeries*> named = NamedSeries();
    const int rows =
        std::min(fitting, static_cast<int>(labels.seriesLegend ? named.size() : shown.size()));
    const QRectF legend(all.right() - legendWidth - 6 * scale_, plot.top(), legendWidth,
                        rows * rowHeight + (kLegendPad * scale_) * 2);
    painter->fillRect(legend, Qt::white);
    painter->setPen(QColor(Qt::black));
    painter->drawRect(legend);
    for (int i = 0; i < rows; ++i) {
        const double y = legend.top() + (kLegendPad * scale_) + i * rowHeight;
        const QRectF mark(legend.left() + (kLegendPad * scale_), y + rowHeight / 2 - 2 * scale_,
                          (kLegendMark * scale_), 4 * scale_);
        if (labels.seriesLegend) {
            painter->fillRect(mark, named[i]->Line()->pen().color());
            painter->drawText(
                QRectF(mark.right() + (kLegendPad * scale_), y, widest + 1, rowHeight),
                Qt::AlignLeft | Qt::AlignVCenter, named[i]->Name());
            continue;
        }
        painter->fillRect(mark, series_.front()->Line()->pen().color());
        painter->drawText(QRectF(mark.right() + (kLegendPad * scale_), y, widest + 1, rowHeight),
                          Qt::AlignRight | Qt::AlignVCenter, ValueText(shown[i].y()));
    }
    painter->restore();
}

// The title in blue, centred at the top: its box (the text and a pixel each
// side) centred on the panel and set on whole pixels, kTitleInset from the top.
void TChart::DrawTitle(QPainter* painter, const QFontMetricsF& fm) const {
    const QRectF at = TitleRect();
    const double left = at.left();
    const double top = at.top();
    painter->setPen(QColor(Qt::blue));
    painter->drawText(QPointF(left, top + fm.ascent()), title_);
}

void TChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        panning_ = true;
        panPos_ = event->position().toPoint();
        panStart_ = panPos_;
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressPos_ = event->position().toPoint();
    }
    QChartView::mousePressEvent(event);
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        const QPoint pos = event->position().toPoint();
        const QPoint delta = pos - panPos_;
        chart()->scroll(-delta.x(), delta.y());
        panPos_ = pos;
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        panning_ = false;
        event->accept();  // no zoom-out on the right button
        const QPoint pos = event->position().toPoint();
        if ((pos - panStart_).manhattanLength() < QApplication::startDragDistance()) {
            emit ContextMenuRequested(event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        if (pos.x() < pressPos_.x() && pos.y() < pressPos_.y()) {
            // Dragged up and left: back to the whole view.
            setRubberBand(QChartView::NoRubberBand);
            QChartView::mouseReleaseEvent(event);
            setRubberBand(QChartView::RectangleRubberBand);
            ResetView();
            return;
        }
    }
    QChartView::mouseReleaseEvent(event);
}

// The window system asks for a menu as the right button goes down, which would
// end a right-drag before it began: the release of a click without a drag asks
// instead. Other requests (the keyboard) ask at once.
void TChart::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse) {
        emit ContextMenuRequested(event->globalPos());
    }
}
