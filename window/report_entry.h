// The window module's second entry: the printed report of a run made without
// a window (`extremum --run --format html|pdf`), with the charts drawn as the
// window draws them after that run, on Qt's offscreen platform, so that no
// display is needed.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <functional>

#include "core/settings.h"

struct RunRecord;

struct ReportRenderRequest {
    const RunRecord* run = nullptr;
    bool pdf = false;                       // PDF, else the HTML page
    Language language = Language::Russian;  // of the report's texts and the charts' captions
    QDateTime finished;                     // when the run ended, the report's date
    QString version;                        // the program's version
    const char* program = nullptr;          // argv[0], for the application object
    // Takes the report's bytes as they are made; false once they cannot be
    // written, and the report stops there.
    const std::function<bool(QByteArrayView bytes)>* write = nullptr;
    QString* error = nullptr;  // why there is no report
};

// Returns 0 once the report has gone to *write (whole, unless *write failed),
// or 1 with the reason in *error. The process must have no application object yet.
using ReportRenderEntry = int (*)(const ReportRenderRequest* request);
inline constexpr const char* kReportRenderEntryName = "ExtremumRenderReport";
