// A protocol on paper: the PDF that the printed report writes carries the
// protocol's data in its XMP metadata (ProtocolXmp()), and the check reads it
// back with the words every page shows (poppler's C++ library).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The XMP packet that carries `data` (the protocol's JSON, in base 64) for a
// PDF writer's document metadata.
QByteArray ProtocolXmp(const QByteArray& data);

// The data in an XMP packet that ProtocolXmp() made; empty when it has none.
QByteArray ProtocolDataInXmp(const QByteArray& xmp);

struct PdfText {
    QString error;      // why the file does not read as a PDF; empty when it does
    QByteArray data;    // the protocol's data from its metadata; empty when none
    QStringList pages;  // each page's text, in reading order
};

PdfText ReadPdfText(const QByteArray& bytes);
