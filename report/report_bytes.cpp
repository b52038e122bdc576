/*
 * Each function appends to the end of the caller's byte array, so pieces written in turn build up
 * one buffer.
 */
#include "report/report_bytes.h"

#include "core/number_text.h"

void AppendUtf8(QByteArray& out, QStringView text) {
    out += text.toUtf8();
}

void AppendNumber(QByteArray& out, double v) {
    const QString text = ShortestText(v);
    const qsizetype start = out.size();
    // One byte per character is enough only while the text is ASCII.
    out.resize(start + text.size());
    char* cursor = out.data() + start;
    for (const QChar c : text) {
        *cursor++ = static_cast<char>(c.unicode());  // digits, '.', 'e', '+' and '-'
    }
}

void AppendCsvField(QByteArray& out, const QString& text) {
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted) {
        AppendUtf8(out, text);
        return;
    }
    out += '"';
    QString doubled = text;
    // With the outer quotes, a"b is written as "a""b".
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    AppendUtf8(out, doubled);
    out += '"';
}
