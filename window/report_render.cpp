// The window module's entry for the printed report of a run made without a
// window: the application object on the offscreen platform, the window and the
// overlays asked for fed the record's samples and fits, its charts' pictures
// with the summary's plot, and the report document written as HTML or PDF.
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <algorithm>

#include "core/translations.h"
#include "report/protocol_check.h"
#include "window/chart_overlays.h"
#include "window/main_form.h"
#include "window/offscreen_render.h"
#include "window/previous_run.h"
#include "window/report_entry.h"
#include "window/run_document.h"
#include "window/summary_plot.h"
#include "window/true_optimum.h"
#include "window/window_sink.h"

namespace {

// The window's check item named `name`, found among its overlays.
QAction* OverlayAction(const TForm1& form, const char* name) {
    return form.findChild<QAction*>(QLatin1String(name));
}

// Switches on the overlays `on` asks for, as their check items in the charts'
// menus do in the window.
void SwitchOverlays(const TForm1& form, const std::array<bool, kReportOverlayCount>& on) {
    const auto set = [&](ReportOverlay overlay, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (QAction* action = OverlayAction(form, name)) {
                action->setChecked(on[static_cast<size_t>(overlay)]);
            }
        }
    };
    set(ReportOverlay::Parabolas, {"ShowParabola"});
    set(ReportOverlay::Characteristic, {"ShowCharacteristic"});
    set(ReportOverlay::Residuals, {"ShowResiduals"});
    set(ReportOverlay::Previous, {"ShowPreviousRun1", "ShowPreviousRun2", "ShowPreviousRun3"});
    set(ReportOverlay::Optimum, {"ShowTrueOptimum"});
}

// The charts as the window shows them once `run` is over, with the overlays
// asked for: its controls and its overlays take the run's events (the messages
// aside) as in the window.
QList<ReportPicture> WindowCharts(const RunRecord& run,
                                  const std::array<bool, kReportOverlayCount>& overlays) {
    TForm1 form(run.settings);
    WindowSink controls(form.Controls(), run.format);
    std::vector<RunSink*> sinks{&controls};
    for (QObject* follower : std::initializer_list<QObject*>{
             form.findChild<ChartOverlays*>(), form.findChild<PreviousRunOverlay*>(),
             form.findChild<TrueOptimumOverlay*>()}) {
        if (auto* overlay = dynamic_cast<RunSink*>(follower)) {
            sinks.push_back(overlay);
        }
    }
    SinkList sink(std::move(sinks));
    sink.RunStarted(run.settings);
    for (size_t p = 0; p < run.passes.size(); ++p) {
        for (const Sample& s : run.passes[p].samples) {
            sink.SampleTaken(s);
        }
        if (run.passes[p].fitted) {
            sink.PassFitted(static_cast<int>(p) + 1, run.passes[p].fit);
        }
    }
    sink.RunEnded(run);
    // The charts take up their points, range and layout over a few passes of
    // the event loop, as in the window after a run: pictures are taken until
    // one pass changes none of them.
    const auto settled = [&form] {
        QList<QImage> images;
        for (int pass = 0; pass < 20; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QList<QImage> now;
            for (TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
                now << chart->RunImage();  // as the window saves its pictures
            }
            if (now == images) {
                break;
            }
            images = now;
        }
        return images;
    };
    form.show();
    QList<QImage> images = settled();
    // As in the window, the overlays are switched on over the finished run.
    if (std::find(overlays.begin(), overlays.end(), true) != overlays.end()) {
        SwitchOverlays(form, overlays);
        images = settled();
    }
    QList<ReportPicture> pictures = {ChartPicture(form.Chart1->accessibleName(), images[0]),
                                     ChartPicture(form.Chart2->accessibleName(), images[1]),
                                     ChartPicture(form.Chart3->accessibleName(), images[2])};
    if (std::optional<ReportPicture> plot = SummaryPlotPicture(run)) {
        pictures.append(*plot);
    }
    return pictures;
}

void RenderReport(const ReportRenderRequest& request) {
    const QList<ReportPicture> charts = WindowCharts(*request.run, request.overlays);
    const ReportDocument document =
        RunProtocolDocument(*request.run, {request.finished, request.version}, charts);
    WritePrintedReport(document, charts, request.pdf, *request.write);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ExtremumRenderReport(
    const ReportRenderRequest* request) {
    return RenderOffscreen(request->program, request->language, *request->error,
                           [request] { RenderReport(*request); });
}
