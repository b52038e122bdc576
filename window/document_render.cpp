// The window module's entry for the PDF of a report document without charts.
#include "report/report_document.h"
#include "window/document_entry.h"
#include "window/offscreen_render.h"

extern "C" __attribute__((visibility("default"))) int ExtremumRenderDocument(
    const DocumentRenderRequest* request) {
    return RenderOffscreen(request->program, request->language, *request->error, [request] {
        WritePrintedReport(*request->document, {}, true, *request->write);
    });
}
