// The plot of a run's summary for the printed report: X* of each pass against
// the pass number, beside the true top of the characteristic, x_opt at the time
// of the pass's last sample, so that a handout shows the search closing in on
// the top (or losing a drifting one). Numbers in the run's number format.
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>

struct RunRecord;

// The plot's points: (pass, X*) for each pass with an estimate, and (pass,
// x_opt) for each pass with samples, none for a plant without a top.
struct SummaryPoints {
    QList<QPointF> xStar;
    QList<QPointF> top;
};
SummaryPoints SummaryPlotPoints(const RunRecord& run);

// The plot, kSummaryPlotWidth by kSummaryPlotHeight pixels; the report takes
// it as its picture through SummaryPlotPicture (window/run_document.h).
inline constexpr int kSummaryPlotWidth = 640;
inline constexpr int kSummaryPlotHeight = 300;
QImage SummaryPlotImage(const RunRecord& run);
