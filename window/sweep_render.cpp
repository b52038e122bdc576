// The window module's entry for the printed report of a series of runs: the
// application object on the offscreen platform, the plot of the chosen figure
// against the value drawn by the window's chart, and the series' report
// document written as HTML or PDF.
#include <QImage>
#include <QLineSeries>
#include <cstdio>
#include <exception>

#include "core/translations.h"
#include "report/html_report.h"
#include "report/sweep_report.h"
#include "widgets/application.h"
#include "widgets/chart.h"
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
    // The chart takes up its points, range and layout over a few passes of the
    // event loop: pictures are taken until one pass changes nothing.
    QImage image;
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The markers' margin is worked out from the plot area as laid out.
        chart.ResetView();
        const QImage now = chart.RunImage();
        if (now == image) {
            break;
        }
        image = now;
    }
    return ChartPicture(SweepPlotCaption(sweep), image);
}

void RenderSweep(const SweepRenderRequest& request) {
    const QList<ReportPicture> plot{SweepPlot(*request.sweep)};
    const ReportDocument document =
        SweepReportDocument(*request.sweep, {request.finished, request.version}, plot);
    if (!request.pdf) {
        (*request.write)(ReportHtmlFile(document, plot));
        return;
    }
    WriterDevice device(*request.write);
    WriteReportPdf(device, document, plot);
}

void Quiet(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ExtremumRenderSweep(
    const SweepRenderRequest* request) {
    if (QCoreApplication::instance() != nullptr) {
        *request->error = QStringLiteral("an application object exists already");
        return 1;
    }
    QByteArray program(request->program != nullptr ? request->program : "extremum");
    QByteArray platform("-platform");
    QByteArray offscreen("offscreen");
    char* argv[] = {program.data(), platform.data(), offscreen.data(), nullptr};
    int argc = 3;
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    try {
        TApplication app(argc, argv);
        InstallTranslations(request->language);
        RenderSweep(*request);
        return 0;
    } catch (const std::exception& e) {
        *request->error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        *request->error = QStringLiteral("unknown error");
    }
    return 1;
}
