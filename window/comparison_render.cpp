// The window module's entry for the printed report of a comparison of the
// methods: the application object on the offscreen platform, the comparison's
// charts as its window draws them, and the comparison's report document
// written as HTML or PDF.
#include "core/comparison/comparison.h"
#include "report/method_documents.h"
#include "window/comparison_charts.h"
#include "window/comparison_entry.h"
#include "window/offscreen_render.h"
#include "window/run_document.h"

namespace {

void RenderComparison(const ComparisonRenderRequest& request) {
    const ComparisonRecord& record = *request.record;
    const QList<ReportPicture> charts = ComparisonChartPictures(record, record.perturbation.format);
    const ReportDocument document =
        ComparisonReportDocument(record, {request.finished, request.version}, charts);
    WritePrintedReport(document, charts, request.pdf, *request.write);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ExtremumRenderComparison(
    const ComparisonRenderRequest* request) {
    return RenderOffscreen(request->program, request->language, *request->error,
                           [request] { RenderComparison(*request); });
}
