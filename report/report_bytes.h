// Appending a report's pieces to the bytes it writes, without a whole text in between.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// `text` in UTF-8, as QString::toUtf8 writes it (a lone surrogate as '?').
void AppendUtf8(QByteArray& out, QStringView text);

// `text` as a CSV field: quoted, its quotes doubled, when it holds a comma, a
// quote or a line break.
void AppendCsvField(QByteArray& out, const QString& text);

// ShortestText(v).
void AppendNumber(QByteArray& out, double v);
