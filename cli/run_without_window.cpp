#include "cli/run_without_window.h"

#include <QLocale>
#include <cstdio>

#include "core/errors.h"
#include "report/run_report.h"

namespace {

void WriteOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

int ExitStatusOf(const RunRecord& record) {
    if (!record.error) {
        return kExitOk;
    }
    try {
        std::rethrow_exception(record.error);
    } catch (const EMathError&) {
        return kExitArithmetic;
    } catch (...) {
        return kExitFailure;
    }
}

}  // namespace

int RunWithoutWindow(const CommandLine& commandLine) {
    const RunSettings& settings = commandLine.settings;
    // The texts are the window's, under the user's separators.
    SampleTable table(settings.samplesPerPass, NumberFormat::FromLocale(QLocale()));
    InitSampleTable(table);
    FillUnitColumn(table);
    RunRecord record;
    if (commandLine.format == ReportFormat::Text) {
        TextReportSink sink(settings, table.Format(),
                            [](const QString& text) { WriteOut(text.toUtf8()); });
        record = RunSearch(settings, table, sink);
    } else {
        SilentSink sink;
        record = RunSearch(settings, table, sink);
        WriteOut(commandLine.format == ReportFormat::Csv ? CsvReport(record) : JsonReport(record));
    }
    std::fflush(stdout);
    return ExitStatusOf(record);
}
