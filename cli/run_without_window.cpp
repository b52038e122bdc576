#include "cli/run_without_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "cli/key_without_window.h"
#include "cli/sweep_without_window.h"
#include "cli/window_module.h"
#include "core/errors.h"
#include "core/output_file.h"
#include "report/comparison_report.h"
#include "report/csv_report.h"
#include "report/json_report.h"
#include "report/perturbation_report.h"
#include "report/protocol_check.h"
#include "report/text_report.h"
#include "window/comparison_entry.h"
#include "window/perturbation_entry.h"
#include "window/report_entry.h"

namespace {

// SIGINT during the run asks it to stop; outside the run it ends the program.
volatile std::sig_atomic_t g_running = 0;
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void Interrupted(int signal) {
    if (g_running != 0) {
        g_interrupted = 1;
        return;
    }
    RemoveUnfinishedFiles();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// SIGINT stops the run unless the program was started ignoring it.
void CatchInterrupt() {
    struct sigaction current {};
    if (sigaction(SIGINT, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction handler {};
    handler.sa_handler = Interrupted;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    sigaction(SIGINT, &handler, nullptr);
}

// The run's question whether to stop, answered by SIGINT.
class InterruptSink : public RunSink {
  public:
    bool StopAsked() override { return g_interrupted != 0; }
};

// Thrown by the report's writer at the first write that fails, to end the run
// there: no more of it can be kept.
struct WriteFailed {};

int ExitStatusOf(const std::exception_ptr& error) {
    if (!error) {
        return kExitOk;
    }
    try {
        std::rethrow_exception(error);
    } catch (const EMathError&) {
        return kExitArithmetic;
    } catch (...) {
        return kExitFailure;
    }
}

// The perturbation run's question whether to stop, answered by SIGINT.
class PerturbationInterruptSink : public PerturbationSink {
  public:
    bool StopAsked() override { return g_interrupted != 0; }
};

// The sink that writes the perturbation run's report in the format asked for
// as the run goes; the printed report is made once the run is over.
std::unique_ptr<PerturbationSink> PerturbationReportSink(ReportFormat format,
                                                         const RunSettings& settings,
                                                         const NumberFormat& numbers,
                                                         const ReportWriter& write) {
    switch (format) {
        case ReportFormat::Csv:
            return std::make_unique<PerturbationCsvSink>(write);
        case ReportFormat::Json:
            return std::make_unique<PerturbationJsonSink>(
                settings, write,
                ReportHeader{QDateTime::currentDateTime(), QStringLiteral(EXTREMUM_VERSION)});
        case ReportFormat::Html:
        case ReportFormat::Pdf:
            return std::make_unique<PerturbationSink>();
        case ReportFormat::Text:
            break;
    }
    return std::make_unique<PerturbationTextSink>(settings, numbers, write);
}

// The sink that writes the report in the format asked for as the run goes;
// the printed report is made once the run is over.
std::unique_ptr<RunSink> ReportSink(ReportFormat format, const RunSettings& settings,
                                    const NumberFormat& numbers, const ReportWriter& write) {
    switch (format) {
        case ReportFormat::Csv:
            return std::make_unique<CsvReportSink>(write, settings.variant);
        case ReportFormat::Json:
            return std::make_unique<JsonReportSink>(
                settings, numbers, write,
                ReportHeader{QDateTime::currentDateTime(), QStringLiteral(EXTREMUM_VERSION)});
        case ReportFormat::Html:
        case ReportFormat::Pdf:
            return std::make_unique<SilentSink>();
        case ReportFormat::Text:
            break;
    }
    return std::make_unique<TextReportSink>(settings, numbers, write);
}

// One line on stderr: `line` (context "Main") with the reason `why`.
void Complain(const CommandLine& commandLine, const RunHooks& hooks, const char* line,
              const QString& why) {
    if (hooks.useTranslations) {
        hooks.useTranslations();
    }
    std::fprintf(stderr, "%s: %s\n", commandLine.program.toLocal8Bit().constData(),
                 QCoreApplication::translate("Main", line).arg(why).toLocal8Bit().constData());
}

// The printed report that `request` asks the window module's entry `entry` for,
// handed to `write` as it is made; false after one line on stderr when it
// cannot be made. The request's own part (the record, the overlays) is set;
// the rest comes from the command line.
template <typename Request>
bool PrintedReport(const CommandLine& commandLine, const RunHooks& hooks, const char* entry,
                   Request request, const std::function<bool(QByteArrayView)>& write) {
    using Entry = int (*)(const Request*);
    const auto render = reinterpret_cast<Entry>(WindowModuleEntry(entry, hooks.useTranslations));
    if (render == nullptr) {
        return false;
    }
    if (hooks.releaseApplication) {
        hooks.releaseApplication();
    }
    const QByteArray program = commandLine.program.toLocal8Bit();
    QString error;
    request.pdf = commandLine.format == ReportFormat::Pdf;
    request.language = commandLine.language;
    request.finished = QDateTime::currentDateTime();
    request.version = QStringLiteral(EXTREMUM_VERSION);
    request.program = program.constData();
    request.write = &write;
    request.error = &error;
    if (render(&request) != 0) {
        Complain(commandLine, hooks, QT_TRANSLATE_NOOP("Main", "cannot make the report: %1"),
                 error);
        return false;
    }
    return true;
}

bool Printed(const CommandLine& commandLine) {
    return commandLine.format == ReportFormat::Html || commandLine.format == ReportFormat::Pdf;
}

}  // namespace

void EndIfInterrupted() {
    if (g_interrupted != 0) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
    }
}

int RunWithoutWindow(const CommandLine& commandLine, StandardOutput& out, const RunHooks& hooks) {
    const RunSettings& settings = commandLine.settings;
    CatchInterrupt();
    std::optional<OutputFile> file;
    if (!commandLine.output.isEmpty()) {
        file.emplace(commandLine.output);
    }
    const auto failed = [&] { return file ? file->Failed() : out.Failed(); };
    // For the window module, whose frames no exception may cross.
    const std::function<bool(QByteArrayView)> take = [&](QByteArrayView bytes) {
        if (file) {
            file->Write(bytes);
        } else {
            out.Write(bytes);
        }
        return !failed();
    };
    const ReportWriter write = [&](QByteArrayView bytes) {
        if (!take(bytes)) {
            throw WriteFailed{};
        }
    };
    // A file that cannot be opened stops the run before it starts.
    bool stopped = failed();
    std::optional<RunRecord> record;
    std::exception_ptr ending;
    if (!stopped && commandLine.compare) {
        // Both methods, then the report: a method's ending is one of its results,
        // and the exit status that of the report alone.
        try {
            const NumberFormat format = NumberFormat::FromLocale(QLocale());
            InterruptSink fitInterrupt;
            PerturbationInterruptSink perturbationInterrupt;
            g_running = 1;
            const ComparisonRecord comparison =
                RunComparison(settings, fitInterrupt, perturbationInterrupt, format);
            g_running = 0;
            switch (commandLine.format) {
                case ReportFormat::Csv:
                    WriteComparisonCsv(comparison, write);
                    break;
                case ReportFormat::Json:
                    WriteComparisonJson(comparison, write);
                    break;
                case ReportFormat::Html:
                case ReportFormat::Pdf: {
                    ComparisonRenderRequest request;
                    request.record = &comparison;
                    if (!PrintedReport(commandLine, hooks, kComparisonRenderEntryName, request,
                                       take)) {
                        return kExitFailure;
                    }
                    break;
                }
                case ReportFormat::Text:
                    WriteComparisonText(comparison, format, write);
                    break;
            }
            stopped = failed();
        } catch (const WriteFailed&) {
            g_running = 0;
            stopped = true;
        }
    } else if (!stopped && settings.method == SearchMethod::Perturbation) {
        try {
            const std::unique_ptr<PerturbationSink> report = PerturbationReportSink(
                commandLine.format, settings, NumberFormat::FromLocale(QLocale()), write);
            PerturbationInterruptSink interrupt;
            PerturbationSinkList sink({report.get(), &interrupt});
            g_running = 1;
            const PerturbationRecord perturbation =
                RunPerturbation(settings, sink, NumberFormat::FromLocale(QLocale()));
            g_running = 0;
            ending = perturbation.error;
            PerturbationRenderRequest request;
            request.record = &perturbation;
            if (Printed(commandLine) &&
                !PrintedReport(commandLine, hooks, kPerturbationRenderEntryName, request, take)) {
                return kExitFailure;
            }
            stopped = failed();
        } catch (const WriteFailed&) {
            g_running = 0;
            stopped = true;
        }
    } else if (!stopped && commandLine.checkCode) {
        // The code alone, whatever the run's ending: it is the code's to show.
        try {
            SampleTable table(settings.samplesPerPass, NumberFormat::FromLocale(QLocale()));
            InitSampleTable(table);
            FillUnitColumn(table);
            InterruptSink interrupt;
            g_running = 1;
            const RunRecord run = RunSearch(settings, table, interrupt);
            g_running = 0;
            if (!run.stopped) {
                write((CheckCode(run) + u'\n').toLatin1());
            }
            stopped = run.stopped || failed();
        } catch (const WriteFailed&) {
            g_running = 0;
            stopped = true;
        }
    } else if (!stopped && !commandLine.key.empty()) {
        // The key: its rows, whatever the runs' endings, are the whole of it.
        if (!KeyWithoutWindow(commandLine, hooks.useTranslations, hooks.releaseApplication, take)) {
            return kExitFailure;
        }
        stopped = failed();
    } else if (!stopped && commandLine.sweep) {
        // A series: its rows, whatever the runs' endings, are the whole of it.
        if (!SweepWithoutWindow(commandLine, hooks.useTranslations, hooks.releaseApplication,
                                take)) {
            return kExitFailure;
        }
        stopped = failed();
    } else if (!stopped) {
        try {
            // The texts are the window's, under the user's separators.
            SampleTable table(settings.samplesPerPass, NumberFormat::FromLocale(QLocale()));
            InitSampleTable(table);
            FillUnitColumn(table);
            const std::unique_ptr<RunSink> report =
                ReportSink(commandLine.format, settings, table.Format(), write);
            InterruptSink interrupt;
            SinkList sink({report.get(), &interrupt});
            g_running = 1;
            record = RunSearch(settings, table, sink);
            g_running = 0;
            ending = record->error;
            ReportRenderRequest request;
            request.run = &*record;
            request.overlays = commandLine.overlays;
            if (Printed(commandLine) &&
                !PrintedReport(commandLine, hooks, kReportRenderEntryName, request, take)) {
                return kExitFailure;
            }
            stopped = failed();
        } catch (const WriteFailed&) {
            g_running = 0;
            stopped = true;
        }
    }
    if (file && !file->Finish()) {
        if (hooks.useTranslations) {
            hooks.useTranslations();  // the reason is worded in the run's language
        }
        Complain(commandLine, hooks, QT_TRANSLATE_NOOP("Main", "cannot write the report: %1"),
                 file->ErrorLine());
        return kExitFailure;
    }
    // Standard output that failed is told of by the caller.
    if (stopped) {
        return kExitFailure;
    }
    return commandLine.sweep || !commandLine.key.empty() || commandLine.checkCode
               ? kExitOk
               : ExitStatusOf(ending);
}
