// The program's command line, for the window and the run without a window:
//   extremum [settings]                        the window
//   extremum --run [--messages] [--format FORMAT] [--output FILE] [settings]
//   extremum --sweep NAME=VALUES [--sweep-plot FIGURE] [--threads N] [--format FORMAT]
//            [--output FILE] [settings]     a series of runs (--run implied)
//   extremum --run --format html|pdf --overlays parabolas,residuals ...
//   extremum --check FILE... [--roster FILE] [--format csv|html|pdf]
//                                              protocols checked against runs; a class sheet
//   extremum --check-code [settings]           the check code of a run, as a protocol prints it
//   extremum --key LIST [--format FORMAT] [--output FILE] [settings]
//                                              the teacher's key of the variants
// Both take --language and --settings FILE (several are applied in order;
// options given on the command line win over every file). The options, their
// values and their help are DocumentedOptions(); each setting of the settings
// table (core/settings.h) is an option of its own.
// Arguments are held as ArgumentText() holds them, so that a file name that is
// not UTF-8 opens as given.
// Qt's own options (-platform, -display, -style, ...) are let through for the window.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/fit/search_run.h"
#include "core/fit/sweep.h"
#include "core/settings.h"
#include "window/report_entry.h"

enum class ReportFormat { Text, Csv, Json, Html, Pdf };

// The names of the formats, as --format takes them, in ReportFormat's order.
inline constexpr const char* kReportFormatNames[] = {"text", "csv", "json", "html", "pdf"};

struct CommandLine {
    enum class Action { Window, Run, Check, Help, Version, Error };
    Action action = Action::Window;
    RunSettings settings;
    ReportFormat format = ReportFormat::Text;
    Language language = Language::Russian;  // of the window, the help and the reports
    QString output;  // --output: the file the report goes to instead of standard output
    QString text;    // the help, the version line, or the one-line error
    QString program = QStringLiteral("extremum");  // the name the program goes by in its lines
    int scalePercent = 100;  // --scale: the window's presenter scale at start; --run ignores it
    // --sweep: a series of runs, one per value of one setting, instead of one run.
    std::optional<SweepPlan> sweep;
    SweepFigure sweepPlot = SweepFigure::XStar;  // --sweep-plot: the printed report's plot
    int threads = 0;  // --threads: the series' threads; 0, the machine's cores
    // --overlays: what the printed report's charts show besides the samples, by ReportOverlay.
    std::array<bool, kReportOverlayCount> overlays{};
    // --compare: both methods side by side instead of one run.
    bool compare = false;
    // --check: the protocols to check (Action::Check), in the order given: every
    // --check and every argument besides the options.
    QStringList checks;
    // --roster: the class list (CSV: student, group, variant) the protocols are checked against.
    QString roster;
    // --check-code: the run's check code instead of its report.
    bool checkCode = false;
    // --key: the variants of the teacher's key, in order, instead of one run.
    std::vector<int> key;
};

// The variants that a key may name, and how many at most.
inline constexpr int kMinKeyVariant = 1;
inline constexpr int kMaxKeyVariant = 999;

// The variants a --key list names: ranges "1-30" and single numbers "4",
// separated by commas, in the order given, each once. Empty, with `refused`
// set to the line that says why, for a list that names any outside
// kMinKeyVariant..kMaxKeyVariant or is not of that form.
std::vector<int> KeyVariants(const QString& list, QString& refused);

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitArithmetic = 3;

// What each exit status means, in its order, for the help, the manual page and
// the README: the meaning untranslated, in the "CommandLine" context.
struct ExitStatusRow {
    int status;
    const char* meaning;  // "the run reached its time limit; ..."
};
std::span<const ExitStatusRow> ExitStatuses();

// The meaning in the installed language.
QString ExitStatusMeaning(const ExitStatusRow& row);

// One option that the help lists, as the parser declares it and as the manual
// page and the shell's completion describe it.
struct DocumentedOption {
    QStringList names;     // without dashes, the short name first: "h", "help"
    QString valueName;     // "format", "file", "value"; empty for an option without a value
    QString description;   // in the installed translator's language, English without one
    QString defaultValue;  // the value the parser gives when the option is missing
    QStringList choices;   // the words the value may be ("text", "csv", ...; "off" for --lag)
    bool file = false;     // the value names a file
    QString fileSuffix;    // the file's usual suffix, "json"; empty for any file
    // The manual page's sentence, in English and in a manual's words ("Show
    // the help and exit."); empty where the description serves.
    QString manual;
};

// The program's own options, then one per setting of the settings table, in the
// order the help lists them; Qt's own options, which the help hides, are not among them.
std::vector<DocumentedOption> DocumentedOptions();

// Called when the command line has a text to show (the help or a refusal),
// with the language it names (Russian by default): it installs that
// language's translations (core/translations.h), and the text is then made
// again in it, from the settings files as they were first read. Without it
// the texts stay in their sources' language.
using LanguageChosen = std::function<void(Language)>;

CommandLine ParseCommandLine(const QStringList& arguments, const LanguageChosen& chosen = {});
