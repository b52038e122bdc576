// Appending a report's pieces to the bytes it writes, without a whole text in between.
#pragma once

#include <QByteArray>
#include <QStringView>

// `text` in UTF-8, as QString::toUtf8 writes it (a lone surrogate as '?').
void AppendUtf8(QByteArray& out, QStringView text);

// ShortestText(v).
void AppendNumber(QByteArray& out, double v);
