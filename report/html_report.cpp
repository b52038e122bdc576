/*
 * Turns a report document into one HTML page, held in a string. ReportHtml() first finds the
 * widest table, because the style sheet in the head needs a rule for each column, then writes the
 * blocks in order through the helpers, which escape the texts they place. Where a picture's bytes
 * come from is left to a callback, so the same markup serves a self-contained file with data URIs
 * and a caller with its own sources. A protocol's data goes in last, as a script element that the
 * browser does not run.
 */
#include "report/html_report.h"

#include <QLocale>
#include <algorithm>

#include "core/run_texts.h"

namespace {

// Escapes the double quote as well as the angle brackets and the ampersand, so the result fits
// both between tags and inside a double-quoted attribute such as alt.
QString Html(const QString& text) {
    return text.toHtmlEscaped();
}

// A quoted CSS string.
QString CssString(const QString& text) {
    QString quoted = text;
    // Backslashes must be doubled first. For a"b this gives a\"b; in the other order the backslash
    // just added would itself be doubled, and the quote after it would end the string.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

// The page footer as the value of CSS's content: the texts quoted, the page
// numbers as the page counters.
QString FooterContent() {
    // Two control characters stand in for the page numbers, so the wording and order of the footer
    // stay with PageFooter(). A footer "стр. N из M" becomes "стр. " counter(page) " из "
    // counter(pages) "", and CSS joins the pieces. An empty piece at an end is a valid empty
    // string.
    const QString footer = PageFooter(QStringLiteral("\x01"), QStringLiteral("\x02"));
    QStringList parts;
    QString text;
    for (const QChar c : footer) {
        if (c == u'\x01' || c == u'\x02') {
            parts << CssString(text)
                  << (c == u'\x01' ? QStringLiteral("counter(page)")
                                   : QStringLiteral("counter(pages)"));
            text.clear();
        } else {
            text += c;
        }
    }
    parts << CssString(text);
    return parts.join(u' ');
}

// The page margins leave room for a printer's unprintable edge; the page
// number sits in the bottom margin.
QString StyleSheet(qsizetype columns) {
    // %1 is the footer, the only place to be filled; the "100%" further down has no digit after it
    // and so is left alone by arg(). The break rules appear under both their newer and their older
    // names, for engines that know just one.
    QString css = QStringLiteral(
                      "@page { size: A4; margin: 18mm 16mm 20mm 16mm;\n"
                      "  @bottom-center { content: %1; font-size: 8.5pt; } }\n"
                      "body { font-family: \"Liberation Sans\", Arial, sans-serif; "
                      "font-size: 10pt; }\n"
                      "h1, h2, h3 { break-after: avoid; page-break-after: avoid; }\n"
                      "h2 { margin: 14pt 0 4pt; }\nh3 { margin: 8pt 0 3pt; }\n"
                      "table { border-collapse: collapse; margin: 3pt 0 6pt; "
                      "break-inside: avoid; page-break-inside: avoid; }\n"
                      "thead { display: table-header-group; }\n"
                      "tr { break-inside: avoid; page-break-inside: avoid; }\n"
                      "th, td { border: 0.5pt solid #888; padding: 2pt 6pt; text-align: left; "
                      "vertical-align: top; }\n"
                      "th { background: #eee; }\n"
                      "tr.mark td { background: #fbdada; color: #900; font-weight: bold; }\n"
                      "figure { margin: 6pt 0 10pt; break-inside: avoid; "
                      "page-break-inside: avoid; }\n"
                      "figcaption { font-style: italic; margin-top: 2pt; }\n"
                      "img { max-width: 100%; height: auto; }\n")
                      .arg(FooterContent());
    // A table's numeric columns are named by its classes: n1 for the first.
    QStringList selectors;
    // One selector for each possible column, counted from 1 as nth-child does. With two columns
    // the list covers table.n1 with its first cells and table.n2 with its second, and a table opts
    // in through its classes.
    for (qsizetype c = 1; c <= columns; ++c) {
        selectors
            << QStringLiteral("table.n%1 td:nth-child(%1), table.n%1 th:nth-child(%1)").arg(c);
    }
    // Without a table there is no selector, and a rule body standing alone would be broken CSS.
    if (!selectors.isEmpty()) {
        css += selectors.join(QStringLiteral(",\n")) +
               QStringLiteral(
                   " { text-align: right; font-variant-numeric: tabular-nums; "
                   "white-space: nowrap; }\n");
    }
    return css;
}

QString Row(const QStringList& cells, const QString& tag, bool marked = false) {
    QString row = marked ? QStringLiteral("<tr class=\"mark\">") : QStringLiteral("<tr>");
    for (const QString& cell : cells) {
        // Both places are filled by one arg() call, so a cell whose own text holds "%1" is not
        // filled in a second time.
        row += QStringLiteral("<%1>%2</%1>").arg(tag, Html(cell));
    }
    return row + QStringLiteral("</tr>\n");
}

QString Table(const ReportTable& table) {
    QStringList classes;
    for (qsizetype c = 0; c < table.Columns(); ++c) {
        // `numeric` is read for each column, so it needs at least Columns() entries. Numeric
        // columns 0 and 2 give class="n1 n3", which the style sheet's selectors then match.
        if (table.numeric[c]) {
            classes << QStringLiteral("n%1").arg(c + 1);
        }
    }
    QString out = classes.isEmpty()
                      ? QStringLiteral("<table>\n")
                      : QStringLiteral("<table class=\"%1\">\n").arg(classes.join(u' '));
    // A table without a header gets no thead at all, not an empty one.
    if (!table.header.isEmpty()) {
        out += QStringLiteral("<thead>") + Row(table.header, QStringLiteral("th")) +
               QStringLiteral("</thead>\n");
    }
    out += QStringLiteral("<tbody>\n");
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        out += Row(table.rows[r], QStringLiteral("td"), table.Marked(r));
    }
    return out + QStringLiteral("</tbody></table>\n");
}

// The label and the note are optional and leave no markup when empty; the text is written in any
// case. The parentheses around the note are added here, so the note must come without them.
QString Paragraph(const ReportBlock& b) {
    QString out = QStringLiteral("<p>");
    if (!b.label.isEmpty()) {
        out += QStringLiteral("<b>%1</b> ").arg(Html(b.label));
    }
    out += Html(b.text);
    if (!b.note.isEmpty()) {
        out += QStringLiteral(" <i>(%1)</i>").arg(Html(b.note));
    }
    return out + QStringLiteral("</p>\n");
}

}  // namespace

QString ReportHtml(const ReportDocument& document, const QList<ReportPicture>& pictures,
                   const std::function<QString(int)>& imageSource) {
    // Taken over all blocks without looking at their kind, and before any markup is written,
    // because the style sheet precedes the tables.
    qsizetype columns = 0;
    for (const ReportBlock& b : document.blocks) {
        columns = std::max(columns, b.table.Columns());
    }
    // The language of the texts, for the browser's hyphenation and voices: "ru" of "ru_RU".
    const QString language = QLocale(ReportLocaleName()).bcp47Name().section(u'-', 0, 0);
    // The three texts go in with a single arg() call. In a chain of calls, a title holding "%2"
    // would have the style sheet put into it.
    QString out = QStringLiteral(
                      "<!DOCTYPE html>\n<html lang=\"%3\"><head><meta charset=\"utf-8\"/>\n"
                      "<title>%1</title>\n<style>\n%2</style></head><body>\n")
                      .arg(Html(document.title), StyleSheet(columns), Html(language));
    for (const ReportBlock& b : document.blocks) {
        switch (b.kind) {
            case ReportBlock::Kind::Heading:
                // The level is filled in first, at both tags, and the text last, so a percent sign
                // in the heading is not taken for a place to fill. The level must be one that HTML
                // has, 1 to 6.
                out += QStringLiteral("<h%1>%2</h%1>\n").arg(b.level).arg(Html(b.text));
                break;
            case ReportBlock::Kind::Paragraph:
                out += Paragraph(b);
                break;
            case ReportBlock::Kind::Table:
                out += Table(b.table);
                break;
            case ReportBlock::Kind::Picture: {
                // The block holds an index into `pictures`, so the list must be the one the
                // document was built for. The caption is used twice, under the picture and as its
                // alternative text.
                const ReportPicture& picture = pictures.at(b.picture);
                out += QStringLiteral(
                           "<figure><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"/>"
                           "<figcaption>%4</figcaption></figure>\n")
                           .arg(Html(imageSource(b.picture)))
                           .arg(picture.width)
                           .arg(picture.height)
                           .arg(Html(b.text));
                break;
            }
            case ReportBlock::Kind::Lines:
                // Styled in place: the style sheet of every other report stays as it is.
                out += QStringLiteral("<div class=\"lines\">\n");
                for (int i = 0; i < b.lines; ++i) {
                    out += QStringLiteral(
                        "<div style=\"border-bottom: 0.5pt solid #888; height: 8mm;\"></div>\n");
                }
                out += QStringLiteral("</div>\n");
                break;
        }
    }
    // A document without data gets no script element, so a reader can tell by its absence that
    // there is nothing to check.
    if (!document.data.isEmpty()) {
        // The protocol's data, for its check; nothing in it can end the element.
        out += QStringLiteral("<script type=\"application/json\" id=\"%1\">")
                   .arg(QLatin1String(kProtocolDataId)) +
               QString::fromUtf8(ScriptSafeJson(document.data)) + QStringLiteral("</script>\n");
    }
    return out + QStringLiteral("</body></html>\n");
}

QByteArray ScriptSafeJson(QByteArray json) {
    json.replace("<", "\\u003c");  // only ever inside a string
    json.replace("\xe2\x80\xa8", "\\u2028");
    json.replace("\xe2\x80\xa9", "\\u2029");
    return json;
}

QByteArray ReportHtmlFile(const ReportDocument& document, const QList<ReportPicture>& pictures) {
    // Holds `pictures` by reference, which is enough as it is called only while ReportHtml() runs
    // below. Base64 is plain ASCII, so fromLatin1() loses nothing.
    auto dataUri = [&](int i) {
        return QStringLiteral("data:image/png;base64,") +
               QString::fromLatin1(pictures[i].png.toBase64());
    };
    return ReportHtml(document, pictures, dataUri).toUtf8();
}

QString RunReportHtml(const RunRecord& run, const ReportHeader& header,
                      const QList<ReportPicture>& pictures,
                      const std::function<QString(int)>& imageSource) {
    // The same list goes to the document and to the page, since the picture blocks refer to it by
    // index.
    return ReportHtml(RunReportDocument(run, header, pictures), pictures, imageSource);
}
