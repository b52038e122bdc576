// The report of a run for a handout, as an HTML page printable on A4: the
// report document (report/report_document.h) written as well-formed XHTML-style
// markup, with page margins, page numbers "стр. N из M" in the page margin, and
// headings, tables and pictures that keep together when printed. Numbers sit
// right-aligned in cells that never break them; a marked row (an unreliable
// fit) is class "mark", bold dark red on light red.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "report/report_document.h"

// The id of the <script type="application/json"> element that carries a
// protocol's data (ReportDocument::data).
inline constexpr const char* kProtocolDataId = "extremum-protocol";

// `json` as the text of a <script> element: every '<' (so "</script" and
// "<!--") and the line and paragraph separators written as JSON's \u escapes,
// so that nothing in it ends the element or a script's line; the JSON reads
// the same.
QByteArray ScriptSafeJson(QByteArray json);

// The document as HTML; `imageSource(i)` is the src of picture i.
QString ReportHtml(const ReportDocument& document, const QList<ReportPicture>& pictures,
                   const std::function<QString(int)>& imageSource);

// A self-contained HTML file (UTF-8): the pictures are PNG data URIs.
QByteArray ReportHtmlFile(const ReportDocument& document, const QList<ReportPicture>& pictures);

// The report of a run as HTML, through RunReportDocument().
QString RunReportHtml(const RunRecord& run, const ReportHeader& header,
                      const QList<ReportPicture>& pictures,
                      const std::function<QString(int)>& imageSource);
