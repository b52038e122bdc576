// The report of a run for a handout, as HTML printable on A4: the date and the
// settings, how the run ended, for every pass its samples and what its fit
// computed (Matr_M, Obrat_M, the determinant with its verdict, the check
// product, Q0-Q2 and X*, the statistics of the fit), and the charts as pictures. Numbers are the
// texts the window shows, under the run's number format.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "core/search_run.h"

// A chart's picture, already encoded, with its caption, e.g. "q(x)".
struct ReportPicture {
    QString caption;
    QByteArray png;
    int width = 0;
    int height = 0;
};

// The report as HTML; `imageSource(i)` is the src of picture i.
QString RunReportHtml(const RunRecord& run, const QDateTime& when,
                      const QList<ReportPicture>& pictures,
                      const std::function<QString(int)>& imageSource);

// A self-contained HTML file (UTF-8): the pictures are PNG data URIs.
QByteArray RunReportHtmlFile(const RunRecord& run, const QDateTime& when,
                             const QList<ReportPicture>& pictures);
