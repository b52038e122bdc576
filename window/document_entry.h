// The window module's entry for a report document without charts (the
// teacher's key of `extremum --key ... --format pdf`): the document laid out as
// the printed report's PDF, on Qt's offscreen platform.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>

#include "core/settings.h"

struct ReportDocument;

struct DocumentRenderRequest {
    const ReportDocument* document = nullptr;
    Language language = Language::Russian;  // of Qt's own texts on the way
    const char* program = nullptr;          // argv[0], for the application object
    // Takes the PDF's bytes as they are made; false once they cannot be written.
    const std::function<bool(QByteArrayView bytes)>* write = nullptr;
    QString* error = nullptr;  // why there is no PDF
};

// Returns 0 once the PDF has gone to *write, or 1 with the reason in *error.
// The process must have no application object yet.
using DocumentRenderEntry = int (*)(const DocumentRenderRequest* request);
inline constexpr const char* kDocumentRenderEntryName = "ExtremumRenderDocument";
