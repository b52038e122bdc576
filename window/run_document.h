// The report of a run as a PDF document on A4 pages: the report layer's HTML
// laid out by Qt's text document, the charts' pictures drawn in it.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include "core/search_run.h"
#include "report/html_report.h"

class QIODevice;

// A chart's picture for a report: `image` as PNG, with its size and caption.
ReportPicture ChartPicture(const QString& caption, const QImage& image);

// Writes the PDF to `device`; a failure to write shows in the device's state.
void WriteRunDocumentPdf(QIODevice& device, const RunRecord& run, const QDateTime& when,
                         const QList<ReportPicture>& pictures);
