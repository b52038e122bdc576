// The window module's entry for the printed report of a series of runs: the
// application object on the offscreen platform, the plot of the chosen figure
// against the value drawn by the window's chart, and the series' report
// document written as HTML or PDF.
#include <QCoreApplication>
#include <QImage>
#include <QLineSeries>

#include "core/translations.h"
#include "report/sweep_report.h"
#include "widgets/chart.h"
#include "window/offscreen_render.h"
#include "window/run_document.h"
#include "window/sweep_entry.h"

namespace {

// The chart's size in the report, that of the window's charts doubled.
constexpr int kPlotWidth = 800;
constexpr int kPlotHeight = 434;
constexpr double kMarkerSize = 7.0;

// The plot: a point per row that has the figure, joined in the order of the values.
ReportPicture SweepPlot(const SweepResult& sweep) {
    TChart chart;
    chart.resize(kPlotWidth, kPlotHeight);
    chart.SetNumberFormat(sweep.format);
    TLineSeries* series = chart.Series(0);
    series->Line()->setPointsVisible(true);
    series->Line()->setMarkerSize(kMarkerSize);
    chart.SetMarkerMargin(kMarkerSize / 2.0 + 2.0);
    for (const SweepRow& row : sweep.rows) {
        if (const std::optional<double> y = SweepFigureOf(row, sweep.figure)) {
            series->AddXY(row.value, *y);
        }
    }
    chart.ResetView();
    chart.show();
    // The markers' margin is worked out from the plot area as laid out.
    const QImage image = SettledChartImages({&chart}).value(0);
    return ChartPicture(SweepPlotCaption(sweep), image);
}

void RenderSweep(const SweepRenderRequest& request) {
    const QList<ReportPicture> plot{SweepPlot(*request.sweep)};
    const ReportDocument document =
        SweepReportDocument(*request.sweep, {request.finished, request.version}, plot);
    WritePrintedReport(document, plot, request.pdf, *request.write);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ExtremumRenderSweep(
    const SweepRenderRequest* request) {
    return RenderOffscreen(request->program, request->language, *request->error,
                           [request] { RenderSweep(*request); });
}
