// The report of a run as a PDF document on A4 pages, laid out here from the
// report document (report/report_document.h), so that the PDF and the HTML
// page say the same: printable margins, padded table cells with columns as wide
// as their widest text, numbers right-aligned in a font with digits of one
// width and never broken (a table too wide for the page gets a smaller font), a
// heading never alone at a page's foot, no table row split, a long table
// continued on the next page under its header again, each chart with its
// caption on one page, and "стр. N из M" at the foot of every page.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "core/output_file.h"
#include "report/report_document.h"

class TChart;
struct RunRecord;

// A chart's picture for a report: `image` as PNG, with its size and caption.
ReportPicture ChartPicture(const QString& caption, const QImage& image);

// The three charts of the window as they stand, each under its name.
QList<ReportPicture> ChartPictures(const std::array<TChart*, 3>& charts);

// The plot of the run's summary (window/summary_plot.h) as the report's
// picture, placed with the summary table; none for a run without any estimate.
std::optional<ReportPicture> SummaryPlotPicture(const RunRecord& run);

// The pictures of the printed report of `run`: the charts as they stand, and
// the plot of the run's summary (window/summary_plot.h) when it has one.
QList<ReportPicture> ReportPictures(const std::array<TChart*, 3>& charts, const RunRecord& run);

// Writes the PDF to `device`, page by page; after a write has failed it
// draws no further page.
void WriteReportPdf(WriterDevice& device, const ReportDocument& document,
                    const QList<ReportPicture>& pictures);
