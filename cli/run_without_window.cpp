#include "cli/run_without_window.h"

#include <QLocale>
#include <memory>

#include "core/errors.h"
#include "report/csv_report.h"
#include "report/json_report.h"
#include "report/text_report.h"

namespace {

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

// The sink that writes the report in the format asked for as the run goes.
std::unique_ptr<RunSink> ReportSink(ReportFormat format, const RunSettings& settings,
                                    const NumberFormat& numbers, StandardOutput& out) {
    const ReportWriter WriteOut = [&out](QByteArrayView bytes) { out.Write(bytes); };
    switch (format) {
        case ReportFormat::Csv:
            return std::make_unique<CsvReportSink>(WriteOut);
        case ReportFormat::Json:
            return std::make_unique<JsonReportSink>(settings, numbers, WriteOut);
        case ReportFormat::Text:
        case ReportFormat::Html:
        case ReportFormat::Pdf:
            break;
    }
    return std::make_unique<TextReportSink>(settings, numbers, WriteOut);
}

}  // namespace

int RunWithoutWindow(const CommandLine& commandLine, StandardOutput& out) {
    const RunSettings& settings = commandLine.settings;
    // The texts are the window's, under the user's separators.
    SampleTable table(settings.samplesPerPass, NumberFormat::FromLocale(QLocale()));
    InitSampleTable(table);
    FillUnitColumn(table);
    const std::unique_ptr<RunSink> sink =
        ReportSink(commandLine.format, settings, table.Format(), out);
    const RunRecord record = RunSearch(settings, table, *sink);
    return ExitStatusOf(record);
}
