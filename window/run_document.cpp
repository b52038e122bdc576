#include "window/run_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include "core/pass_texts.h"
#include "core/run_texts.h"

ReportPicture ChartPicture(const QString& caption, const QImage& image) {
    ReportPicture picture{caption, {}, image.width(), image.height()};
    QBuffer buffer(&picture.png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

void WriteRunDocumentPdf(QIODevice& device, const RunRecord& run, const QDateTime& when,
                         const QList<ReportPicture>& pictures) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(DocumentTitle());
    writer.setCreator(QCoreApplication::applicationName());

    QTextDocument document;
    auto resourceName = [](int i) { return QStringLiteral("chart%1.png").arg(i + 1); };
    for (int i = 0; i < pictures.size(); ++i) {
        document.addResource(QTextDocument::ImageResource, QUrl(resourceName(i)),
                             QVariant(QImage::fromData(pictures[i].png, "PNG")));
    }
    document.setHtml(RunReportHtml(run, when, pictures, resourceName));
    document.print(&writer);
}
