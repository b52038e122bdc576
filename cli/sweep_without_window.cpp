/*
 * Makes the series first, every row of it, and only then writes the report. CSV, JSON and text go
 * straight through `write`; html and pdf go to a function looked up in the window module, which
 * gets one request made of pointers into this call's own locals. Each failure ends in a line on
 * stderr and false.
 */
#include "cli/sweep_without_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cstdio>

#include "cli/window_module.h"
#include "report/sweep_report.h"
#include "window/sweep_entry.h"

bool SweepWithoutWindow(const CommandLine& commandLine, const RunHooks& hooks,
                        const std::function<bool(QByteArrayView)>& write) {
    const SweepPlan& plan = *commandLine.sweep;
    SweepResult sweep;
    sweep.settings = commandLine.settings;
    sweep.name = plan.name;
    // The texts are the window's, under the user's separators, as a single run's.
    sweep.format = NumberFormat::FromLocale(QLocale());
    sweep.figure = commandLine.sweepPlot;
    sweep.rows = RunSweep(plan, sweep.format, commandLine.threads);
    const ReportWriter writer = [&](QByteArrayView bytes) { write(bytes); };
    switch (commandLine.format) {
        case ReportFormat::Csv:
            WriteSweepCsv(sweep, writer);
            return true;
        case ReportFormat::Json:
            WriteSweepJson(sweep, writer);
            return true;
        case ReportFormat::Text:
            WriteSweepText(sweep, writer);
            return true;
        // The printed formats leave the switch and go on below, as they need the module.
        case ReportFormat::Html:
        case ReportFormat::Pdf:
            break;
    }
    const auto render = reinterpret_cast<SweepRenderEntry>(
        WindowModuleEntry(kSweepRenderEntryName, hooks.useTranslations));
    // WindowModuleEntry has already written its line, after installing the translations, so
    // nothing is added here.
    if (render == nullptr) {
        return false;
    }
    // Comes after the lookup, so a module that cannot be loaded is reported with the program's
    // application object not yet released.
    if (hooks.releaseApplication) {
        hooks.releaseApplication();
    }
    // Held in a local because the request takes a bare pointer to its bytes, which must last until
    // render returns.
    const QByteArray program = commandLine.program.toLocal8Bit();
    QString error;
    SweepRenderRequest request;
    request.sweep = &sweep;
    request.pdf = commandLine.format == ReportFormat::Pdf;
    request.language = commandLine.language;
    request.finished = QDateTime::currentDateTime();
    request.version = QStringLiteral(EXTREMUM_VERSION);
    request.program = program.constData();
    request.write = &write;
    request.error = &error;
    if (render(&request) != 0) {
        // On this path the lookup succeeded and did not call the hook, so the translations are
        // installed now, before the text is translated.
        if (hooks.useTranslations) {
            hooks.useTranslations();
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
