// The reports of a series of runs (core/fit/sweep.h): one row per run, in the
// order of the values, with the same figures under the same names in every
// format: value, passes, ending, x_star, x_star_se, tracking_error,
// search_loss, reliable (whether that x* can be trusted, core/fit/sweep.h).
//   text  a title, the shared settings, a table of the rows in the report's
//         number format ("—" for a figure the run does not give), and for a
//         series over the noise seed the spread of x* beside the mean se
//   CSV   the header "value,passes,ending,x_star,x_star_se,tracking_error,
//         search_loss,reliable", then a row per run, numbers with '.', true or
//         false, an empty field where a figure cannot be had
//   JSON  {"settings": {...}, "sweep": NAME, "runs": [{"value": ..., ...}],
//         and for a seed series "spread": {"runs", "x_star_mean", "x_star_sd",
//         "x_star_se_mean"}}; null where a figure cannot be had
// Numbers in the CSV and the JSON are the shortest texts that read back to
// the same double, as in a run's own reports.
#pragma once

#include <QList>
#include <QString>

#include "core/fit/sweep.h"
#include "report/report_document.h"
#include "report/report_writer.h"

void WriteSweepText(const SweepResult& sweep, const ReportWriter& write);
void WriteSweepCsv(const SweepResult& sweep, const ReportWriter& write);
void WriteSweepJson(const SweepResult& sweep, const ReportWriter& write);

// What the reports call a figure: "x*", "Потери на поиск", ...
QString SweepFigureCaption(SweepFigure figure);

// The printed report: the program, its version and date, the shared settings,
// the table of rows, the spread for a seed series, and picture 0 under its
// caption, the plot of the chosen figure against the value.
ReportDocument SweepReportDocument(const SweepResult& sweep, const ReportHeader& header,
                                   const QList<ReportPicture>& pictures);

// The plot's caption: "x* в зависимости от fraction".
QString SweepPlotCaption(const SweepResult& sweep);
