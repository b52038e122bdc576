// The window module's second entry: the printed report of a run made without
// a window (`extremum --run --format html|pdf`), with the charts drawn as the
// window draws them after that run, on Qt's offscreen platform, so that no
// display is needed.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

#include "core/settings.h"

struct RunRecord;

// The overlays the report's charts can show, as the charts' menus switch them
// on in the window: the fitted parabolas, the static characteristic and the
// residuals on q(x), the previous run on every chart (a run without a window
// has none before it), the true top on x(t).
enum class ReportOverlay { Parabolas, Characteristic, Residuals, Previous, Optimum };
inline constexpr int kReportOverlayCount = 5;
// Their names, as --overlays takes them, in ReportOverlay's order; "all" names every one.
inline constexpr const char* kReportOverlayNames[kReportOverlayCount] = {
    "parabolas", "characteristic", "residuals", "previous", "optimum"};
inline constexpr const char* kAllReportOverlaysName = "all";

struct ReportRenderRequest {
    const RunRecord* run = nullptr;
    bool pdf = false;                       // PDF, else the HTML page
    Language language = Language::Russian;  // of the report's texts and the charts' captions
    QDateTime finished;                     // when the run ended, the report's date
    QString version;                        // the program's version
    std::array<bool, kReportOverlayCount> overlays{};  // by ReportOverlay, on or off
    const char* program = nullptr;                     // argv[0], for the application object
    // Takes the report's bytes as they are made; false once they cannot be
    // written, and the report stops there.
    const std::function<bool(QByteArrayView bytes)>* write = nullptr;
    QString* error = nullptr;  // why there is no report
};

// Returns 0 once the report has gone to *write (whole, unless *write failed),
// or 1 with the reason in *error. The process must have no application object yet.
using ReportRenderEntry = int (*)(const ReportRenderRequest* request);
inline constexpr const char* kReportRenderEntryName = "ExtremumRenderReport";
