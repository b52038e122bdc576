// The window module's entry for the printed report of a comparison of the
// methods made without a window (`extremum --run --compare --format html|pdf`):
// the comparison's three charts drawn as its window draws them, on Qt's
// offscreen platform.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <functional>

#include "core/settings.h"

struct ComparisonRecord;

struct ComparisonRenderRequest {
    const ComparisonRecord* record = nullptr;
    bool pdf = false;                       // PDF, else the HTML page
    Language language = Language::Russian;  // of the report's texts and the charts' captions
    QDateTime finished;                     // when the comparison ended, the report's date
    QString version;                        // the program's version
    const char* program = nullptr;          // argv[0], for the application object
    // Takes the report's bytes as they are made; false once they cannot be written.
    const std::function<bool(QByteArrayView bytes)>* write = nullptr;
    QString* error = nullptr;  // why there is no report
};

// Returns 0 once the report has gone to *write, or 1 with the reason in
// *error. The process must have no application object yet.
using ComparisonRenderEntry = int (*)(const ComparisonRenderRequest* request);
inline constexpr const char* kComparisonRenderEntryName = "ExtremumRenderComparison";
