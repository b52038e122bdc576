// A two-dimensional line chart of line series: title "TChart", a legend at the
// right that lists the points of the first series, left and bottom axes scaled to
// the points, numbers written as "#,##0.###". Left-drag zooms into a rectangle
// (dragging up and left restores the whole view); right-drag shifts the view,
// and a right click without dragging asks for the chart's context menu.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <utility>

#include "core/number_text.h"

class QFontMetricsF;
class QLineSeries;
class QValueAxis;
class TChart;

// The points of a line series, in ascending order of x: a point goes after
// the last point whose x is not greater than its own. Adding a point costs
// the same however many there are: points that come out of order are put in
// place when the points are next read, in one merge. The chart draws them from
// the next pass of the event loop on: every point, or, for a series longer
// than the plot's pixels can show, what each pixel column of the plot shows of
// them (see TChart::DrawnLimit). The series keeps every point either way.
class TLineSeries : public QObject {
    Q_OBJECT
  public:
    explicit TLineSeries(TChart* chart);

    void Clear();
    void AddXY(double x, double y);
    int Count() const { return static_cast<int>(points_.size()); }
    double XValue(int i) const { return Points().at(i).x(); }
    double YValue(int i) const { return Points().at(i).y(); }
    const QList<QPointF>& Points() const;
    // The line the chart draws: the series' points, or a long series reduced.
    QLineSeries* Line() const { return line_; }
    // Whether the line holds the series reduced to its plot's pixel columns.
    bool Reduced() const { return reduced_; }
    // A series that marks what the window shows at the moment (a pass under
    // review) rather than the run: the chart's pictures leave it out.
    void SetViewOnly(bool viewOnly) { viewOnly_ = viewOnly; }
    bool ViewOnly() const { return viewOnly_; }
    // What a legend of series calls it; a series without a name is not listed.
    void SetName(const QString& name) { name_ = name; }
    const QString& Name() const { return name_; }

  signals:
    void Changed();

  private:
    friend class TChart;
    mutable QList<QPointF> points_;
    mutable qsizetype ordered_ = 0;  // points_[0, ordered_) are in order
    mutable quint64 merges_ = 0;     // bumped when points move in a merge
    quint64 clears_ = 0;             // bumped when cleared
    quint64 revision_ = 0;           // bumped on every change
    QLineSeries* line_;
    // Reduced for these points, pixel columns and x range.
    bool reduced_ = false;
    quint64 reducedRevision_ = 0;
    int reducedColumns_ = 0;
    double reducedFrom_ = 0.0;
    double reducedTo_ = 0.0;
    bool viewOnly_ = false;
    QString name_;
    // The pen's width and the marker's size its owner gave, and as scaled.
    double basePen_ = -1.0;
    double baseMarker_ = 0.0;
    double scaledPen_ = 0.0;
    double scaledMarker_ = 0.0;
};

class TChart : public QChartView {
    Q_OBJECT
  public:
    explicit TChart(QWidget* parent = nullptr);

    // Series 0 is made with the chart, red; more can be added, drawn over the
    // others or, `behind`, under all of them. nullptr past the last.
    TLineSeries* Series(int index) const { return series_.value(index, nullptr); }
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TLineSeries* AddSeries(const QColor& color, bool behind = false);

    // The value text of the legend and the axis labels, "#,##0.###" in the
    // chart's number format.
    QString ValueText(double v) const { return GroupedText(v, format_); }
    const NumberFormat& Format() const { return format_; }
    void SetNumberFormat(const NumberFormat& format);

    // Line segments drawn over the plot in the chart's coordinates, each in its
    // colour, e.g. the residuals of a fit; they take no part in the axes' range.
    struct Segment {
        QPointF from;
        QPointF to;
        QColor color;
    };
    void SetSegments(const QList<Segment>& segments);
    const QList<Segment>& Segments() const { return segments_; }

    // Scales both axes to the points again, undoing any zoom or shift.
    void ResetView();

    // Draws everything `scale` times its own size: fonts, gaps, lines,
    // markers and the legend; 1, as built. The chart takes `geometry` with
    // it and lays out its plot area once for both.
    void SetScale(double scale, const QRect& geometry);
    double Scale() const { return scale_; }
    // How often the chart has laid out its plot area.
    int Layouts() const { return layouts_; }

    // Markers of this many pixels from their point's centre: with a margin,
    // the axes take in every point that far inside the plot; 0, the points'
    // own range.
    void SetMarkerMargin(double pixels);

    // A compact key of coloured labels in the title's row, left of the title,
    // e.g. which colour is which pass; empty, none. What does not fit left of
    // the title goes on in rows under it, and the plot moves down to make room:
    // the key stays clear of the title and of the tick labels. Each `part` is
    // one overlay's share of the key, in the order the parts were first set.
    struct KeyRow {
        QString text;
        QColor color;
    };
    void SetKey(const QList<KeyRow>& rows, const QString& part = QString());
    const QList<KeyRow>& Key() const { return key_; }
    // Where each row of the key is drawn, in the chart's pixels.
    const QList<QRectF>& KeyRects() const { return keyRects_; }

    // The axes' titles, and a legend that names the series (TLineSeries::Name)
    // instead of listing the first series' points. As built, neither: the
    // legend of points and no titles. `window` is how the chart is shown,
    // `picture` how it is drawn for a picture or a report (RunImage).
    struct Labels {
        QString xTitle;
        QString yTitle;
        bool seriesLegend = false;
    };
    void SetLabels(const Labels& window, const Labels& picture);
    const Labels& ShownLabels() const { return picture_ ? pictureLabels_ : windowLabels_; }
    // The rows of the legend as drawn: a value text or a series' name each.
    QStringList LegendTexts() const;

    // The title, centred at the top in blue, and where it is drawn.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title);
    QRectF TitleRect() const;

    // While one lives, the chart draws as the run left it, at its own size:
    // the view-only series are hidden and the presenter scale undone, and the
    // legend ends above the axis labels, for a picture of the chart or a report.
    class RunOnly {
      public:
        explicit RunOnly(TChart* chart);
        ~RunOnly();
        RunOnly(const RunOnly&) = delete;
        RunOnly& operator=(const RunOnly&) = delete;

      private:
        TChart* chart_;
        double scale_;
        QRect geometry_;
        bool resized_ = false;
        QList<QLineSeries*> hidden_;
    };
    // The chart's picture as the run left it, at `size` where one is given
    // (its size as built, which an arrangement of its window may change).
    QImage RunImage();
    void SetPictureSize(const QSize& size) { pictureSize_ = size; }

    // A series of more points than this is drawn reduced: of the points in
    // each pixel column of the plot (one column a device pixel wide), the
    // first, the lowest, the highest and the last, in the order of x, so that
    // the line covers in each column what the whole series would; the points
    // left and right of the axis's range count as a column each. Fewer points
    // are drawn point for point. At least kDrawnFloor, and 4 points a column.
    // A long line is reduced again, once, at the layout after its points, the
    // plot's width or the x axis's range changed (a zoom, a shift, a resize, a
    // presenter scale); adding points costs no more until then. The axes and
    // the legend still take in every point, and the legend lists the series'
    // own first points.
    static constexpr int kDrawnFloor = 2048;
    int DrawnLimit() const;
    // The pixel columns the plot area spans, and the column of `x` over the
    // x axis's range [lo, hi]: -1 left of it, `columns` right of it.
    int Columns() const;
    static int ColumnOf(double x, double lo, double hi, int columns);
    // `points` (in ascending order of x) as a reduced line draws them.
    static QList<QPointF> ReducedPoints(const QList<QPointF>& points, double lo, double hi,
                                        int columns);
    // No change of the series waits to be drawn: every line shows its series.
    bool Drawn() const { return !syncPending_; }

    // The range an axis shows for the values from `lo` to `hi`: within
    // ±max/4 of double, an empty range widened by 1 each way, and one that
    // spans fewer than 32 units in the last place of its larger end widened
    // to that many around its centre.
    static std::pair<double, double> SteppableRange(double lo, double hi);
    // The tick interval for about `count` ticks over [lo, hi]: 1, 2 or 5
    // times a power of ten, and never below 4 units in the last place of the
    // range's larger end.
    static double TickStep(double lo, double hi, int count);

  signals:
    // A right click that did not drag, or the keyboard's menu request, at this
    // point of the screen; the chart shows no menu of its own.
    void ContextMenuRequested(const QPoint& globalPos);

  protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QFont Font() const;
    void ActivateLayout();
    void ApplyScale(double scale);
    void DrawTitle(QPainter* painter, const QFontMetricsF& fm) const;
    QList<QRectF> LayKey(const QFontMetricsF& fm, double plotLeft) const;
    void ScaleLine(TLineSeries* series);
    void OnSeriesChanged();
    void SyncWithSeries();
    void FitLines();
    bool LegendOfWholeSeries() const;
    QList<QPointF> LegendPoints() const;
    QList<const TLineSeries*> NamedSeries() const;
    bool HasPoints() const;
    double LegendWidest(const QFontMetricsF& fm);
    void UpdateLayout();
    void UpdateTicks(QValueAxis* axis, double pixels, double labelExtent);
    void SetAxisRange(QValueAxis* axis, double lo, double hi);

    QList<TLineSeries*> series_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    NumberFormat format_;
    QList<Segment> segments_;
    QList<KeyRow> key_;
    QList<QPair<QString, QList<KeyRow>>> keyParts_;
    QList<QRectF> keyRects_;
    QString title_;
    QSize pictureSize_;
    Labels windowLabels_;
    Labels pictureLabels_;
    double markerMargin_ = 0.0;
    double scale_ = 1.0;
    bool layoutPending_ = false;  // scaled, not laid out yet
    int layouts_ = 0;
    bool picture_ = false;       // drawn for a picture: the legend clear of the axis labels
    double legendWidest_ = 0.0;  // the widest value text of the shown points
    // The widest value text of a long first series so far: of which points,
    // in which format, how many of them read since they last moved, and the
    // width of each distinct text in the font it was measured in.
    struct WidestSoFar {
        const TLineSeries* series = nullptr;
        quint64 clears = 0;
        quint64 merges = 0;
        qsizetype read = 0;
        NumberFormat format;
        QFont font;
        QHash<QString, double> widths;
        double widest = 0.0;
    } widestSoFar_;
    bool syncPending_ = false;
    bool rescaling_ = false;
    QPoint pressPos_;
    QPoint panPos_;
    QPoint panStart_;
    bool panning_ = false;
};
