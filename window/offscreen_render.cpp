/*
 * Draws reports with no window on screen, in three steps a caller combines. One sets up a
 * temporary application object on the offscreen platform and runs a callback inside it; chart
 * pictures can be taken only while that object lives. The others collect those pictures and pass
 * the finished document to a writer.
 */
#include "window/offscreen_render.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "report/html_report.h"
#include "widgets/application.h"
#include "widgets/chart.h"
#include "window/run_document.h"

namespace {

void Quiet(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

int RenderOffscreen(const char* program, Language language, QString& error,
                    const std::function<void()>& render) {
    if (QCoreApplication::instance() != nullptr) {
        error = QStringLiteral("an application object exists already");
        return 1;
    }
    // The offscreen platform needs no display; the window is never shown on a screen.
    QByteArray name(program != nullptr ? program : "extremum");
    QByteArray platform("-platform");
    QByteArray offscreen("offscreen");
    // The byte arrays own the text argv points at. They and argc are declared outside the try
    // block because Qt goes on using them while the application object lives.
    char* argv[] = {name.data(), platform.data(), offscreen.data(), nullptr};
    int argc = 3;
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    // Declared before the application, so destroyed after it: messages from its teardown still go
    // through Quiet, on a throw too.
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    try {
        TApplication app(argc, argv);
        // Before any window: its texts are made as it is built.
        InstallTranslations(language);
        render();
        return 0;
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    return 1;
}

QList<QImage> SettledChartImages(const QList<TChart*>& charts) {
    QList<QImage> images;
    // At least two passes run for a non-empty list, since the first is compared with no images.
    // Charts still changing after 20 passes yield the last pictures taken.
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QList<QImage> now;
        for (TChart* chart : charts) {
            // A margin worked out from the plot area as laid out takes a reset.
            chart->ResetView();
            now << chart->RunImage();
        }
        if (now == images) {
            break;
        }
        images = now;
    }
    return images;
}

void WritePrintedReport(const ReportDocument& document, const QList<ReportPicture>& pictures,
                        bool pdf, const std::function<bool(QByteArrayView bytes)>& write) {
    if (!pdf) {
        write(ReportHtmlFile(document, pictures));
        return;
    }
    WriterDevice device(write);
    WriteReportPdf(device, document, pictures);
}
