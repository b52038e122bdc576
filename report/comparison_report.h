// The reports of a comparison of the methods (core/comparison/comparison.h):
//
// text  the title, the settings as options, the table of figures (a column
//       per method: samples within the span, settle time, RMS tracking error
//       over the last half, search loss, the span [0, T] they cover, and where
//       a method that stopped early had its input held from; "—" where a figure
//       cannot be had), then how each method's run ended and the
//       perturbation method's averaged figures (report/perturbation_report.h);
// CSV   method,t,x,estimate,q,x_opt: every sample of the fit method, then every
//       sample of the perturbation method; estimate is the estimate of the top
//       in force at the sample (x* or the start x; x̂); numbers with '.', empty
//       where there is none. The figures are in the text and the JSON.
// JSON  {"settings": {...}, "methods": [{"method": "fit", "ending", "figures":
//       {"settle_time", "rms_error", "search_loss", "span": [t0, t1],
//       "samples_in_span", "held_from"}, the perturbation method's "theory"
//       (report/perturbation_report.h), "samples": [{"t", "x",
//       "x_star", "q", "x_opt"}, ...]}, {"method": "perturbation", "ending",
//       "figures", "samples": [{"t", "x", "x_hat", "q", "eta", "xi", "x_opt"},
//       ...]}]}; "ending" is the error box's text or null at the time limit,
//       a figure null where it cannot be had, "stopped": true after a stop;
//       "samples" lists every sample a method took, past the time limit too.
//
// Numbers in CSV and JSON are the shortest texts that read back to the same double.
#pragma once

#include "core/comparison/comparison.h"
#include "report/report_writer.h"

// A method (kFitMethod, kPerturbationMethod) as the settings show it:
// «по параболе», «поисковым сигналом».
QString ComparedMethodName(int method, const NumberFormat& format, Solver solver = Solver::Jordan);

void WriteComparisonText(const ComparisonRecord& record, const NumberFormat& format,
                         const ReportWriter& write);
void WriteComparisonCsv(const ComparisonRecord& record, const ReportWriter& write);
void WriteComparisonJson(const ComparisonRecord& record, const ReportWriter& write);
