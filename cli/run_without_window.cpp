#include "cli/run_without_window.h"

#include <QLocale>
#include <cstdio>

#include "core/decimal_separator.h"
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
    TakeSeparatorsFrom(QLocale::system());
    const RunSettings& settings = commandLine.settings;
    SampleTable table(settings.samplesPerPass);
    InitSampleTable(table);
    FillUnitColumn(table);
    RunRecord record;
    if (commandLine.format == ReportFormat::Text) {
        TextReportSink sink(settings, [](const QString& text) { WriteOut(text.toUtf8()); });
        record = RunSearch(settings, table, sink);
        if (!record.error) {
            sink.RunCompleted();
        }
    } else {
        SilentSink sink;
        record = RunSearch(settings, table, sink);
        WriteOut(commandLine.format == ReportFormat::Csv ? CsvReport(record) : JsonReport(record));
    }
    std::fflush(stdout);
    return ExitStatusOf(record);
}
