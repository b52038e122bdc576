/*
 * Carries a protocol's data through a PDF's metadata and reads it back. ProtocolXmp() writes the
 * data in base 64 as one XML element, ProtocolDataInXmp() finds that element again by namespace
 * and name, and ReadPdfText() applies it to the metadata poppler returns before it collects the
 * text of the pages. Writer and reader share the two constants below.
 */
#include "report/pdf_text.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

namespace {

// Compared as a plain string, character for character. Once it changes, the data in PDFs written
// before is no longer found.
const QString kNamespace = QStringLiteral("https://extremum-search.github.io/ns/protocol/1.0/");
const QString kElement = QStringLiteral("protocol");

// Poppler's complaints about a damaged file are the check's to word: none on stderr.
void Quiet(const std::string& /*message*/, void* /*closure*/) {}

QString FromUstring(const poppler::ustring& text) {
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QByteArray ProtocolXmp(const QByteArray& data) {
    QByteArray xmp;
    QXmlStreamWriter w(&xmp);
    w.writeProcessingInstruction(QStringLiteral("xpacket"),
                                 QStringLiteral("begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\""));
    // Declared ahead of the first element, the prefixes land on its start tag; otherwise
    // QXmlStreamWriter would make up prefixes of its own.
    w.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                     QStringLiteral("rdf"));
    w.writeNamespace(kNamespace, QStringLiteral("extremum"));
    w.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    w.writeStartElement(QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                        QStringLiteral("RDF"));
    w.writeStartElement(QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                        QStringLiteral("Description"));
    w.writeAttribute(QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                     QStringLiteral("about"), QString());
    // Base 64 keeps bytes that XML cannot hold, and its special characters, out of the text, at
    // the price of four characters for every three bytes.
    w.writeTextElement(kNamespace, kElement, QString::fromLatin1(data.toBase64()));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"r\""));
    return xmp;
}

QByteArray ProtocolDataInXmp(const QByteArray& xmp) {
    QXmlStreamReader r(xmp);
    // atEnd() is also true after a parse error, so broken XML ends the loop and gives an empty
    // result.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.namespaceUri() == kNamespace &&
            r.name() == kElement) {
            const QByteArray base64 = r.readElementText().toLatin1();
            // Strict decoding: one foreign character makes the result empty, where the default
            // would skip it and return altered data.
            const auto decoded =
                QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            return decoded ? *decoded : QByteArray();
        }
    }
    return {};
}

PdfText ReadPdfText(const QByteArray& bytes) {
    PdfText text;
    // Set before loading, since poppler may already complain while it opens the file. The setting
    // holds for the whole process.
    poppler::set_debug_error_function(Quiet, nullptr);
    // Poppler reads from the caller's buffer without copying it, so `bytes` must outlive the
    // document.
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.constData(), static_cast<int>(bytes.size())));
    if (!document || document->is_locked()) {
        text.error = !document ? QStringLiteral("damaged or cut short")
                               : QStringLiteral("locked by a password");
        return text;
    }
    text.data = ProtocolDataInXmp(FromUstring(document->metadata()).toUtf8());
    for (int i = 0; i < document->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        // An empty rectangle asks for the whole page. A page that cannot be created adds an empty
        // string, so pages[i] stays page i.
        text.pages << (page ? FromUstring(
                                  page->text(poppler::rectf(), poppler::page::physical_layout))
                            : QString());
    }
    return text;
}
