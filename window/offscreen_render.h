// The printed reports made without a window (a run, a series of runs) draw in
// a program that has no application object yet: one is made on the offscreen
// platform with the catalogues of the report's language, and the report drawn.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

#include "core/translations.h"
#include "report/report_document.h"

// 0 once `render` has run through; otherwise 1 with `error` set, from an
// exception of `render` or because an application object exists already.
// Qt's notes on the way (no runtime folder, fonts) are no part of the report:
// only its critical and fatal lines reach standard error.
int RenderOffscreen(const char* program, Language language, QString& error,
                    const std::function<void()>& render);

class TChart;

// The charts' pictures once they have settled: a chart takes up its points,
// range and layout over a few passes of the event loop, so the pictures are
// taken (each chart's view reset to its points first) until one pass changes
// none of them.
QList<QImage> SettledChartImages(const QList<TChart*>& charts);

// Hands `document` with its pictures to `write`: the HTML page whole, or the
// PDF page by page, so that a target that fails stops the drawing.
void WritePrintedReport(const ReportDocument& document, const QList<ReportPicture>& pictures,
                        bool pdf, const std::function<bool(QByteArrayView bytes)>& write);
