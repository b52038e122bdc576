// The three charts of a comparison of the methods, each with a line per
// method (the fit method red, the perturbation method blue), a legend that
// names the lines and the axes titled by their symbols:
//   x(t)                 the fit method's input and the perturbation method's
//                        estimate x̂ (its input with the search signal on it a
//                        faint trace behind), and the true top x_opt(t) in green;
//   q(t)                 the output each method measured;
//   tracking error (t)   each method's estimate of the top less x_opt(t).
// The points of a comparison are worked out once (Prepare) and added method
// by method in any slices (Show), so that a window can show them as a paced
// or a long run goes; the charts draw long lines reduced as every chart does.
#pragma once

#include <QList>
#include <QObject>
#include <array>
#include <optional>
#include <vector>

#include "core/comparison/comparison.h"
#include "report/report_document.h"

class QWidget;
class TChart;
class TLineSeries;

class ComparisonCharts : public QObject {
    Q_OBJECT
  public:
    // The charts are made as children of `parent`, to be placed by it.
    explicit ComparisonCharts(QWidget* parent);

    const std::array<TChart*, 3>& Charts() const { return charts_; }
    // The line of `method` on chart `chart`; the x_opt line is OptimumLine().
    TLineSeries* Line(int chart, int method) const { return lines_[chart][method]; }
    TLineSeries* OptimumLine() const { return optimum_; }
    // The perturbation method's input, the search signal on it.
    TLineSeries* DitheredLine() const { return dithered_; }

    // Empties every line and forgets the comparison's points.
    void Clear();
    // Works out the points of `record` to show; none shown yet.
    void Prepare(const ComparisonRecord& record);
    // The samples of `method` there are to show, and how many are shown.
    size_t Count(int method) const { return points_[method].t.size(); }
    size_t Shown(int method) const { return shown_[method]; }
    // Adds the samples of `method` up to `count` (at most Count) to its lines.
    void ShowUpTo(int method, size_t count);

    void SetNumberFormat(const NumberFormat& format);
    // The charts' pictures as they stand, each under its caption.
    QList<ReportPicture> Pictures() const;

    // The names of the methods, as the keys and the figures' table show them.
    static QString MethodName(int method);

  private:
    struct Points {
        std::vector<double> t, x, q;
        std::vector<double> dithered;  // the perturbation method's input
        std::vector<std::optional<double>> error;
        std::vector<std::optional<double>> optimum;  // x_opt at t
    };

    std::array<TChart*, 3> charts_{};
    std::array<std::array<TLineSeries*, 2>, 3> lines_{};
    TLineSeries* optimum_ = nullptr;
    TLineSeries* dithered_ = nullptr;
    std::array<Points, 2> points_;
    std::array<size_t, 2> shown_{};
    int optimumOwner_ = kPerturbationMethod;  // the method whose times x_opt is drawn at
};

// The charts of `record` whole, drawn as the comparison's window draws them
// once its run is over, without showing a window (on any platform, the
// offscreen one included), for a report of the comparison.
QList<ReportPicture> ComparisonChartPictures(const ComparisonRecord& record,
                                             const NumberFormat& format);
