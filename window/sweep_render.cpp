// The window module's entry for the printed report of a series of runs: the
// application object on the offscreen platform, the plot of the chosen figure
// against the value drawn by the window's chart, and the series' report
// document written as HTML or PDF.
#include <QCoreApplication>
#include <QImage>
#include <QLineSeries>

#include "core/run_texts.h"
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
constexpr double kUnreliableMarkerSize = 12.0;
const QColor kUnreliableColor(0x60, 0x60, 0x60);

// The plot: a point per row that has the figure, joined in the order of the values.
ReportPicture SweepPlot(const SweepResult& sweep) {
    TChart chart;
    chart.resize(kPlotWidth, kPlotHeight);
    chart.SetNumberFormat(sweep.format);
    TLineSeries* series = chart.Series(0);
    series->Line()->setPointsVisible(true);
    series->Line()->setMarkerSize(kMarkerSize);
    chart.SetMarkerMargin(kMarkerSize / 2.0 + 2.0);
    // The rows whose x* cannot be trusted stand apart: larger markers of their
    // own colour, off the line, with a key naming them.
    TLineSeries* unreliable = nullptr;
    for (const SweepRow& row : sweep.rows) {
        if (const std::optional<double> y = SweepFigureOf(row, sweep.figure)) {
            if (row.reliable == false) {
                if (unreliable == nullptr) {
                    unreliable = chart.AddSeries(kUnreliableColor);
                    unreliable->Line()->setPen(Qt::NoPen);
                    unreliable->Line()->setPointsVisible(true);
                    unreliable->Line()->setMarkerSize(kUnreliableMarkerSize);
                }
                unreliable->AddXY(row.value, *y);
            } else {
                series->AddXY(row.value, *y);
            }
        }
    }
    if (unreliable != nullptr) {
        chart.SetKey({{ReliableMark(true), series->Line()->color()},
                      {ReliableMark(false), kUnreliableColor}});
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
