// The report of a run for a handout, printable on A4: the date and the
// settings, how the run ended, for every pass its samples, Matr_M, Obrat_M,
// the determinant with its verdict, the check product, Q0-Q2 and X*, and the
// three charts as pictures. Numbers are the texts the window shows, under the
// user's decimal separator.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

#include "core/search_run.h"

class QIODevice;

// A chart picture with its caption, e.g. "q(x)".
struct ReportChart {
    QString caption;
    QImage image;
};

// The report as HTML; `imageSource(i)` is the src of chart i's picture.
QString RunDocumentHtml(const RunRecord& run, const QDateTime& when,
                        const QList<ReportChart>& charts,
                        const std::function<QString(int)>& imageSource);

// A self-contained HTML file (UTF-8): the pictures are PNG data URIs.
QByteArray RunDocumentHtmlFile(const RunRecord& run, const QDateTime& when,
                               const QList<ReportChart>& charts);

// The same report as a PDF document on A4 pages; a failure to write shows in
// the device's state.
void WriteRunDocumentPdf(QIODevice& device, const RunRecord& run, const QDateTime& when,
                         const QList<ReportChart>& charts);
