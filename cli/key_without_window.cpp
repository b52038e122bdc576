/*
 * Computes the whole key first, then takes one of two routes by format. CSV, JSON and text go from
 * the key straight to the writer; HTML and PDF share one report document, which HTML turns into
 * bytes here and PDF passes to the window module's render entry. False comes back only from the
 * PDF route.
 */
#include "cli/key_without_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cstdio>

#include "cli/window_module.h"
#include "report/html_report.h"
#include "report/key_report.h"
#include "window/document_entry.h"

bool KeyWithoutWindow(const CommandLine& commandLine, const std::function<void()>& useTranslations,
                      const std::function<void()>& releaseApplication,
                      const std::function<bool(QByteArrayView)>& write) {
    // The texts are the window's, under the user's separators, as a run's.
    const TeacherKey key =
        MakeTeacherKey(commandLine.settings, commandLine.key, NumberFormat::FromLocale(QLocale()));
    // Drops the result of `write`, so a failed write does not end the key early; RunWithoutWindow
    // learns of it afterwards by asking its file or standard output.
    const ReportWriter writer = [&](QByteArrayView bytes) { write(bytes); };
    switch (commandLine.format) {
        case ReportFormat::Csv:
            WriteKeyCsv(key, writer);
            return true;
        case ReportFormat::Json:
            WriteKeyJson(key, writer);
            return true;
        case ReportFormat::Text:
            WriteKeyText(key, writer);
            return true;
        case ReportFormat::Html:
        case ReportFormat::Pdf:
            break;
    }
    const ReportDocument document =
        KeyReportDocument(key, {QDateTime::currentDateTime(), QStringLiteral(EXTREMUM_VERSION)});
    if (commandLine.format == ReportFormat::Html) {
        write(ReportHtmlFile(document, {}));
        return true;
    }
    const auto render = reinterpret_cast<DocumentRenderEntry>(
        WindowModuleEntry(kDocumentRenderEntryName, useTranslations));
    if (render == nullptr) {
        return false;
    }
    // Only after the module's entry is found: a failed lookup returns with the caller's
    // application still in place.
    if (releaseApplication) {
        releaseApplication();
    }
    // Named, because the request keeps only a pointer into these bytes and they must outlive the
    // render call.
    const QByteArray program = commandLine.program.toLocal8Bit();
    QString error;
    DocumentRenderRequest request;
    request.document = &document;
    request.language = commandLine.language;
    request.program = program.constData();
    request.write = &write;
    request.error = &error;
    if (render(&request) != 0) {
        // The application was released above, so the translations are installed again before the
        // line is worded.
        if (useTranslations) {
            useTranslations();
        }
        std::fprintf(stderr, "%s: %s\n", commandLine.program.toLocal8Bit().constData(),
                     QCoreApplication::translate("Main", "cannot make the report: %1")
                         .arg(error)
                         .toLocal8Bit()
                         .constData());
        return false;
    }
    return true;
}
