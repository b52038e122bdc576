// The printed reports (report/report_document.h) of a run of the perturbation
// method and of the comparison of the methods, for the HTML page and the PDF
// alike. The texts are the run's own, numbers in the record's number format,
// "—" in a cell without a text.
//
//   PerturbationReportDocument(record, {when, "1.0.0"}, charts): the title,
//     the program, version and date; the settings (the perturbation method's
//     rows among them, the changed ones marked); how the run ended; every
//     sample in the columns t, x, x̂, q, η, ξ, x_opt; the charts in order.
//   ComparisonReportDocument(comparison, {when, "1.0.0"}, charts): the title,
//     the program, version and date; the settings of both methods and of the
//     comparison; the table of figures, a column per method (ending, samples,
//     settle time, RMS tracking error over the last half, search loss); where
//     each method ended; the charts in order; then every sample of the fit
//     method (pass, t, x, x* in force, q, x_opt) and every sample of the
//     perturbation method.
#pragma once

#include <QList>
#include <QString>

#include "core/comparison/comparison.h"
#include "core/perturbation/perturbation_run.h"
#include "report/report_document.h"

ReportDocument PerturbationReportDocument(const PerturbationRecord& record,
                                          const ReportHeader& header,
                                          const QList<ReportPicture>& pictures);

ReportDocument ComparisonReportDocument(const ComparisonRecord& record, const ReportHeader& header,
                                        const QList<ReportPicture>& pictures);

// The comparison's table of figures as ComparisonReportDocument() shows it: a
// first column of the figures' names, then a column per method in the order
// kFitMethod, kPerturbationMethod under the method's name; the rows are how
// the run ended, the samples, the settle time, the RMS tracking error over the
// last half and the search loss, "—" where a figure cannot be had.
ReportTable ComparisonFiguresTable(const ComparisonRecord& record, const NumberFormat& format);
