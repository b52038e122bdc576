/*
 * Turns the argument list into one CommandLine value: what to do, with which settings, in which
 * language, and the text of the help, the version or an error. ParseCommandLine drives WorkOut,
 * which declares the options from the DocumentedOptions table, parses, lays settings over one
 * another (comparison preset, files, options) and has ChooseAction check how the options combine.
 * A step answers with an empty string or a line of refusal, and the first refusal ends the work.
 * WorkOut may run twice to get its text into the right language, so the settings files' bytes are
 * kept between the runs.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>
#include <vector>

#include "core/presenter_scale.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/shown_text.h"
#include "core/translations.h"

namespace {

// The context of the command line's texts in the catalogues.
struct Texts {
    // The context named here must stay the same as the one in the QT_TRANSLATE_NOOP texts below:
    // ExitStatusMeaning looks them up through this tr, and a different name would leave them
    // untranslated.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// Options of Qt's own that the window's application object takes from the
// command line: the parser lets them through without a word.
const char* const kQtValueOptions[] = {"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "display",
                                       "geometry",
                                       "style",
                                       "stylesheet",
                                       "session",
                                       "name",
                                       "title"};
// Kept apart from the options above because these take no value. Declared with one, such a flag
// would swallow the argument that follows it.
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// QT_TRANSLATE_NOOP only marks the text for the catalogues. The translation happens in
// ExitStatusMeaning, at the time of the call, so the table can be built before any translator is
// installed.
const ExitStatusRow kExitStatuses[] = {
    {kExitOk, QT_TRANSLATE_NOOP("CommandLine",
                                "the run reached its time limit; the window was closed; the help "
                                "or the version was shown; --check confirmed the protocol")},
    {kExitFailure, QT_TRANSLATE_NOOP("CommandLine",
                                     "anything else went wrong, for example the report could not "
                                     "be written, one line on standard error says why; or "
                                     "--check found a value that differs from the run's, named "
                                     "on standard output")},
    {kExitUsage, QT_TRANSLATE_NOOP("CommandLine",
                                   "a bad option or value, or a --check file that is no "
                                   "protocol or names settings out of range; one line on "
                                   "standard error names the option and the values it takes")},
    {kExitArithmetic, QT_TRANSLATE_NOOP("CommandLine",
                                        "an arithmetic fault ended the run, as it always ends the "
                                        "default run; the report is complete up to the fault")},
};

// `text` after `lead` in lines of at most 79 characters, every line after the
// first indented as far as the text begins.
QString Wrapped(const QString& lead, const QString& text) {
    // `column` counts the characters on the current line, so the text need not be scanned back to
    // the last line break.
    constexpr qsizetype kWidth = 79;
    QString out = lead;
    qsizetype column = lead.size();
    bool first = true;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. At column 70 a word of 8 letters still fits, 70 + 1
        // + 8 = 79, and one of 9 goes to the next line. Words are not split, so one wider than the
        // room after the indent keeps its full length.
        if (!first && column + 1 + word.size() > kWidth) {
            out += u'\n' + QString(lead.size(), u' ');
            column = lead.size();
        } else if (!first) {
            out += u' ';
            ++column;
        }
        // The first word comes here with neither a space nor a break before it: `lead` already
        // ends in the spacing it wants.
        out += word;
        column += word.size();
        first = false;
    }
    return out;
}

// "Exit status:", then a paragraph per status: "  0  the run reached ...".
QString ExitStatusHelp() {
    // Paragraphs bring their line break in front, so the result ends without one and HelpText adds
    // the last.
    QString help = Texts::tr("Exit status:");
    for (const ExitStatusRow& row : kExitStatuses) {
        // For status 0 the lead is "  0  ", five characters, and the paragraph's further lines are
        // indented by five.
        help += u'\n' + Wrapped(QStringLiteral("  %1  ").arg(row.status), ExitStatusMeaning(row));
    }
    return help;
}

// The program's own options, as the parser declares them.
struct ProgramOptions {
    // DeclareOptions fills these fields by position. A new field needs its entry at the same place
    // in that list: all fields have one type, so two in the wrong order would still compile and
    // answer for each other.
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption run;
    QCommandLineOption messages;
    QCommandLineOption format;
    QCommandLineOption output;
    QCommandLineOption language;
    QCommandLineOption settingsFile;
    QCommandLineOption scale;
    QCommandLineOption sweep;
    QCommandLineOption sweepPlot;
    QCommandLineOption threads;
    QCommandLineOption overlays;
    QCommandLineOption compare;
    QCommandLineOption check;
    QCommandLineOption checkCode;
    QCommandLineOption key;
    QCommandLineOption roster;
};

// An empty value name makes the option a flag that takes no value. A default value makes the
// parser's values() answer with it when the option is not given, while isSet() stays false;
// ChooseAction depends on that difference.
QCommandLineOption Declared(const DocumentedOption& option) {
    return QCommandLineOption(option.names, option.description, option.valueName,
                              option.defaultValue);
}

// Declares every option: the documented ones, and Qt's own, hidden.
ProgramOptions DeclareOptions(QCommandLineParser& parser) {
    // With this mode -platform means the same as --platform. In the parser's default mode a single
    // dash starts a group of one-letter options, and Qt's own options, usually written with one
    // dash, would be refused as unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Texts::tr("Extremum search by least-squares quadratic fitting on a simulated plant.\n"
                  "Without --run the program opens its window; the settings apply to both."));
    // Kept for the whole function, since `declared` below searches the same list that the parser
    // was given.
    const std::vector<DocumentedOption> documented = DocumentedOptions();
    for (const DocumentedOption& option : documented) {
        parser.addOption(Declared(option));
    }
    for (const char* name : kQtValueOptions) {
        // The value name matters though the help never shows it: it makes the parser take the next
        // argument as the value. Without it "-platform offscreen" would leave "offscreen" as a
        // positional argument, which WorkOut refuses.
        QCommandLineOption qt(QLatin1String(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption qt{QString::fromLatin1(name)};
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // The parser finds an option by its names, so a second copy made from the same entry is enough
    // to ask it about values and presence later.
    const auto declared = [&](const char* name) {
        for (const DocumentedOption& option : documented) {
            if (option.names.contains(QLatin1String(name))) {
                return Declared(option);
            }
        }
        return QCommandLineOption(QLatin1String(name));  // none: every name below is documented
    };
    // In the order of the fields of ProgramOptions, which are filled by position.
    return ProgramOptions{declared("help"),       declared("version"),    declared("run"),
                          declared("messages"),   declared("format"),     declared("output"),
                          declared("language"),   declared("settings"),   declared("scale"),
                          declared("sweep"),      declared("sweep-plot"), declared("threads"),
                          declared("overlays"),   declared("compare"),    declared("check"),
                          declared("check-code"), declared("key"),        declared("roster")};
}

// Applies the files named by --settings, in order: empty, or the line that
// refuses one. `read` holds the files read so far, in order; a file not yet
// read is read and added, so that the same command line worked out again reads
// no file twice.
QString ApplySettingsFiles(const QCommandLineParser& parser, const ProgramOptions& o,
                           std::vector<SettingsFileBytes>& read, RunSettings& settings,
                           Language& language) {
    // Files are matched with `read` by their place in the list, not by path. A repeated call must
    // therefore come with the same arguments, as the second WorkOut of ParseCommandLine does.
    const QStringList paths = parser.values(o.settingsFile);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // With two files the first working out finds sizes 0 and 1 and reads both. The second
        // finds size 2 at either index and uses the bytes it has, so a file changed in between, or
        // a pipe that can be read once, gives the same settings again.
        if (static_cast<size_t>(i) == read.size()) {
            read.push_back(ReadSettingsFile(paths[i], FileKinds::Any));
        }
        // The reference holds for the rest of this turn: the vector grows only above, before it is
        // taken.
        const SettingsFileBytes& file = read[static_cast<size_t>(i)];
        const QString shown = ShownPath(paths[i]);
        if (file.error != 0) {
            // Both texts go in with one arg call, so that a "%2" inside the file's name is not
            // taken for the marker of the second text.
            return Texts::tr("--settings: cannot read '%1': %2")
                .arg(shown, SystemErrorText(file.error));
        }
        if (file.tooLarge) {
            return Texts::tr("--settings: '%1' is larger than %2 MiB")
                .arg(shown, QString::number(kMaxSettingsFileMiB));
        }
        // The language goes along by address, so a file can set it too. WorkOut applies --language
        // afterwards, and the option wins. Settings of the files before a refused one stay
        // applied, which does no harm to the result: the refusal turns it into an error.
        const QString refused = ApplySettingsJson(settings, file.bytes, &language);
        if (!refused.isEmpty()) {
            return Texts::tr("--settings: %1").arg(refused);
        }
    }
    return {};
}

// Applies the comparison's own settings, built into the program: empty, or
// the line that says why they cannot be had.
QString ApplyComparisonPreset(RunSettings& settings) {
    const QString path = QLatin1String(kComparisonPresetFile);
    const std::optional<QByteArray> preset = BuiltInFile(path);
    if (!preset) {
        // BuiltInFile gives no error code with its empty answer, so the reason shown is the
        // system's text for a file that does not exist.
        return Texts::tr("--compare: cannot read the comparison's settings '%1': %2")
            .arg(ShownPath(path), SystemErrorText(ENOENT));
    }
    // No language is passed here, unlike for the user's files: the preset is applied for its run
    // settings alone.
    const QString refused = ApplySettingsJson(settings, *preset);
    if (!refused.isEmpty()) {
        return Texts::tr("--compare: %1").arg(refused);
    }
    return {};
}

// Applies the settings given as options, over the files', in the order given
// (a setting after --variant changes what the variant fixed, the variant
// fixes again what came before it), and checks the run's size: empty, or the
// line that refuses them. Every value given is checked, also one that a later
// value of the same option replaces.
QString ApplySettingOptions(const QCommandLineParser& parser, RunSettings& settings) {
    // Works through the options as they were typed, not as the table lists them, because the order
    // decides what a setting beside --variant ends up as.
    const QStringList settingNames = SettingNames();
    QHash<QString, qsizetype> taken;  // how many values of each option are applied
    for (const QString& name : parser.optionNames()) {
        // Options that are no settings, such as --run or --format, are left to ChooseAction and
        // WorkOut.
        if (!settingNames.contains(name)) {
            continue;
        }
        // optionNames() repeats a name for each time it was given, while values() holds all values
        // of one name. The counter pairs them: for --variant 4 --settle-tolerance 1 --variant 7
        // the third name is "variant" again, its counter is 1, and it takes 7. The counter of a
        // name not met before starts at 0.
        const QString value = parser.values(name).value(taken[name]++);
        const QString refused = ApplySetting(settings, name, value);
        if (!refused.isEmpty()) {
            return refused;
        }
    }
    // Checked after the last option, since the size follows from the settings together: a state
    // halfway through the options may be too large and still end within the limit.
    return CheckRunSize(settings);
}

// The names of the overlays, as --overlays takes them: each one and "all".
std::vector<const char*> OverlayWords() {
    // The overlays' own names keep the order of the array. "all" comes last and has no index of
    // its own; ChooseOverlays handles it apart.
    std::vector<const char*> words(std::begin(kReportOverlayNames), std::end(kReportOverlayNames));
    words.push_back(kAllReportOverlaysName);
    return words;
}

// Switches on the overlays that `list` names, separated by commas: empty, or
// the line that refuses the first name that is none of them.
QString ChooseOverlays(const QString& list, std::array<bool, kReportOverlayCount>& on) {
    // Empty parts are kept on purpose: "" or a doubled comma gives an empty name, which matches no
    // overlay and is refused. Names are only ever switched on, so several --overlays add up
    // instead of the last one winning.
    for (const QString& given : list.split(u',')) {
        const QString name = given.trimmed();
        if (name == QLatin1String(kAllReportOverlaysName)) {
            on.fill(true);
            continue;
        }
        const auto* const begin = std::begin(kReportOverlayNames);
        const auto* const end = std::end(kReportOverlayNames);
        const auto* const found =
            std::find_if(begin, end, [&](const char* word) { return name == QLatin1String(word); });
        if (found == end) {
            return Texts::tr("--overlays: %1, separated by commas, not '%2'")
                .arg(Alternatives(OverlayWords()), ShownText(name));
        }
        // The place in the name array is the overlay's index in `on`, so the order of the names
        // must agree with whatever reads those flags.
        on[static_cast<size_t>(found - begin)] = true;
    }
    return {};
}

// `text` as a whole number from `min` to `max` (at most three plain digits);
// none for anything else.
std::optional<int> WholeInRange(const QString& text, int min, int max) {
    // The limit of three characters keeps toInt far from overflow and caps what this function can
    // accept at 999, whatever `max` says. "007" gives 7, "1000" is refused.
    bool digits = !text.isEmpty() && text.size() <= 3;
    for (QChar c : text) {
        // Compared with the plain digits one by one, because toInt alone would also take a sign or
        // surrounding spaces: "+5" and " 5" are refused here.
        digits = digits && c >= u'0' && c <= u'9';
    }
    // min - 1 lies outside the range, so text that is no number falls into the same refusal as a
    // number out of range.
    const int value = digits ? text.toInt() : min - 1;
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// The run or the window, and the report's format: empty, or the line that refuses them.
QString ChooseAction(const QCommandLineParser& parser, const ProgramOptions& o,
                     CommandLine& result) {
    // Needs the final settings in `result`, since the checks of the method, the run's size and the
    // series read them. In these loops a bad value is refused even when a later one would replace
    // it, and the last one counts. Without --format the loop still runs once, with the default
    // "text".
    for (const QString& formatName : parser.values(o.format)) {
        const auto* const begin = std::begin(kReportFormatNames);
        const auto* const end = std::end(kReportFormatNames);
        const auto* const found = std::find_if(
            begin, end, [&](const char* name) { return formatName == QLatin1String(name); });
        if (found == end) {
            return Texts::tr("--format: %1, not '%2'")
                .arg(Alternatives(kReportFormatNames), ShownText(formatName));
        }
        // The place of the name becomes the format, so kReportFormatNames must list the names in
        // the order of the ReportFormat enumerators.
        result.format = static_cast<ReportFormat>(found - begin);
    }
    for (const QString& percent : parser.values(o.scale)) {
        // The window takes the nearest step.
        const std::optional<int> value = WholeInRange(percent, kMinScalePercent, kMaxScalePercent);
        if (!value) {
            // The user's text is put in last. Chained arg calls fill the lowest marker left, so a
            // "%1" typed by the user would take up a number if it went in earlier.
            return Texts::tr("--scale: a whole number from %1 to %2, not '%3'")
                .arg(kMinScalePercent)
                .arg(kMaxScalePercent)
                .arg(ShownText(percent));
        }
        result.scalePercent = *value;
    }
    for (const QString& path : parser.values(o.output)) {
        // An empty path is refused here, because further on it could not be told from an option
        // that was not given.
        if (path.isEmpty()) {
            return Texts::tr("--output: a file name, not ''");
        }
        result.output = path;
    }
    for (const QString& name : parser.values(o.sweepPlot)) {
        const std::optional<SweepFigure> figure = SweepFigureByName(name);
        if (!figure) {
            return Texts::tr("--sweep-plot: %1, not '%2'")
                .arg(Alternatives(kSweepFigureNames), ShownText(name));
        }
        result.sweepPlot = *figure;
    }
    for (const QString& count : parser.values(o.threads)) {
        const std::optional<int> value = WholeInRange(count, 1, kMaxSweepThreads);
        if (!value) {
            return Texts::tr("--threads: a whole number from 1 to %1, not '%2'")
                .arg(kMaxSweepThreads)
                .arg(ShownText(count));
        }
        result.threads = *value;
    }
    if (!parser.isSet(o.sweep) && (parser.isSet(o.sweepPlot) || parser.isSet(o.threads))) {
        // The condition asks isSet and not values(): --sweep-plot has a default value, which is
        // there without the option and would refuse a plain start.
        return Texts::tr("--sweep-plot and --threads go with --sweep");
    }
    for (const QString& list : parser.values(o.overlays)) {
        // `result.overlays` collects over all the lists, so --overlays parabolas --overlays
        // residuals shows both.
        const QString refused = ChooseOverlays(list, result.overlays);
        if (!refused.isEmpty()) {
            return refused;
        }
    }
    const bool printed = result.format == ReportFormat::Html || result.format == ReportFormat::Pdf;
    // Tested after the loop over --format, so the format that counts is the last one given, and
    // the default, text, is refused as well.
    if (parser.isSet(o.overlays) && (!parser.isSet(o.run) || parser.isSet(o.sweep) || !printed)) {
        return Texts::tr("--overlays goes with --run --format html or pdf");
    }
    // The protocol's check takes everything from the protocol.
    if (parser.isSet(o.check)) {
        // From here `settingGiven` gathers anything that would compete with the protocol: a
        // settings file, a single setting, or one of the other actions and their options. It
        // depends on whether an option was given, not on its value, so repeating the protocol's
        // own value is refused too.
        bool settingGiven = parser.isSet(o.settingsFile);
        for (const QString& name : SettingNames()) {
            settingGiven = settingGiven || parser.isSet(name);
        }
        for (const QCommandLineOption* other : {&o.run, &o.sweep, &o.compare, &o.checkCode, &o.key,
                                                &o.output, &o.messages, &o.overlays}) {
            settingGiven = settingGiven || parser.isSet(*other);
        }
        if (settingGiven) {
            return Texts::tr(
                "--check takes the settings from the protocol: no other option "
                "but --language, --roster and --format goes with it");
        }
        if (result.format == ReportFormat::Json) {
            return Texts::tr("--check writes its class sheet as text, csv, html or pdf, not json");
        }
        // The values of --check come first, then the positional arguments. With "--check a.json
        // b.json c.json" the parser gives a.json to the option and leaves the other two as
        // positional arguments; all three are checked in that order.
        const QStringList paths = parser.values(o.check) + parser.positionalArguments();
        for (const QString& path : paths) {
            if (path.isEmpty()) {
                return Texts::tr("--check: a file name, not ''");
            }
        }
        const QStringList rosters = parser.values(o.roster);
        // Only the last roster counts, so an empty one before it passes. The test for an empty
        // list has to come first, as constLast() needs an element.
        if (!rosters.isEmpty() && rosters.constLast().isEmpty()) {
            return Texts::tr("--roster: a file name, not ''");
        }
        // The check ends the choice here: the rules below concern runs, and its conflicts with
        // them have been refused above.
        result.action = CommandLine::Action::Check;
        result.checks = paths;
        result.roster = rosters.isEmpty() ? QString() : rosters.constLast();
        return {};
    }
    if (parser.isSet(o.roster)) {
        return Texts::tr("--roster goes with --check");
    }
    if (parser.isSet(o.checkCode)) {
        // --run is missing from this list on purpose: --check-code makes a run by itself, and
        // --run beside it changes nothing.
        for (const QCommandLineOption* other :
             {&o.sweep, &o.compare, &o.key, &o.format, &o.overlays}) {
            if (parser.isSet(*other)) {
                // The last name of an option is its long one, so the message names it as the user
                // would write it after two dashes.
                return Texts::tr("--check-code prints the code of one run: not with --%1")
                    .arg(other->names().constLast());
            }
        }
        // Looks at the settings as worked out, so a method that came from a settings file is
        // refused like one given as an option.
        if (result.settings.method == SearchMethod::Perturbation) {
            return Texts::tr("--check-code runs the fit method, not --method perturbation");
        }
        result.action = CommandLine::Action::Run;
        result.checkCode = true;
        return {};
    }
    if (parser.isSet(o.key)) {
        // --format and --output are not refused here, since the key is a report that can be
        // written in a chosen form and to a file.
        for (const QCommandLineOption* other : {&o.sweep, &o.compare, &o.overlays}) {
            if (parser.isSet(*other)) {
                return Texts::tr("--key does not go with --%1").arg(other->names().constLast());
            }
        }
        if (result.settings.method == SearchMethod::Perturbation) {
            return Texts::tr("--key runs the fit method, not --method perturbation");
        }
        for (const QString& list : parser.values(o.key)) {
            QString refused;
            // The refusal comes back through the second argument; an empty list alone would not
            // say why. As elsewhere, each list is checked and the last one is used.
            result.key = KeyVariants(list, refused);
            if (!refused.isEmpty()) {
                return refused;
            }
        }
        result.action = CommandLine::Action::Run;
        return {};
    }
    // A series is made without a window: --sweep is a --run of its own.
    if (parser.isSet(o.run) || parser.isSet(o.sweep)) {
        result.action = CommandLine::Action::Run;
        // Joined with "or", so --messages can switch the messages on but its absence does not
        // switch off what the settings already hold.
        result.settings.messages = result.settings.messages || parser.isSet(o.messages);
    } else if (parser.isSet(o.messages) || parser.isSet(o.format) || parser.isSet(o.output)) {
        // Reached when the program would open its window. Here too isSet is needed: the default
        // value of --format would otherwise refuse every start without arguments.
        return Texts::tr("--messages, --format and --output go with --run or --key");
    }
    // The perturbation method's run is no series, and the overlays are the
    // fit method's charts'.
    if (result.settings.method == SearchMethod::Perturbation && parser.isSet(o.sweep)) {
        // Both refusals for the perturbation method stand after the choice of the action, so a
        // missing --run is reported before an unsuitable method.
        return Texts::tr("--sweep runs the fit method, not --method perturbation");
    }
    if (result.settings.method == SearchMethod::Perturbation && parser.isSet(o.overlays)) {
        return Texts::tr("--overlays draws on the fit method's charts, not --method perturbation");
    }
    // The comparison: with --run its report, without it its window.
    if (parser.isSet(o.compare)) {
        if (parser.isSet(o.sweep)) {
            return Texts::tr("--compare and --sweep do not go together");
        }
        if (parser.isSet(o.overlays)) {
            return Texts::tr("--overlays draws on the fit method's charts, not --compare");
        }
        // The comparison runs both methods, but ApplySettingOptions checked the size for the one
        // method that is set. Each is therefore checked on a copy, which leaves the method in
        // `result.settings` as it was.
        for (SearchMethod method : {SearchMethod::Fit, SearchMethod::Perturbation}) {
            RunSettings each = result.settings;
            each.method = method;
            const QString tooLarge = CheckRunSize(each);
            if (!tooLarge.isEmpty()) {
                return tooLarge;
            }
        }
        // The action is not touched here: with --run it is already Run, and without it the value
        // stays as it was made, which leads to the comparison's window.
        result.compare = true;
    }
    // Every series given is worked out, before any run starts; the last one is made.
    for (const QString& spec : parser.values(o.sweep)) {
        // The plan is made on the finished settings, so the series varies one setting over
        // everything the files and options fixed. It is moved into the result only once accepted,
        // and a later --sweep replaces an earlier one.
        SweepPlan plan;
        const QString refused = PlanSweep(result.settings, spec, plan);
        if (!refused.isEmpty()) {
            return refused;
        }
        result.sweep = std::move(plan);
    }
    return {};
}

// The language --language names: its last value that names one, else Russian.
Language LanguageOfOptions(const QCommandLineParser& parser, const ProgramOptions& o) {
    // A name that is no language is passed over here, because this also serves lines that failed
    // to parse and need some language for their message. WorkOut refuses such a name later.
    // "--language en --language xx" gives English here.
    Language language = Language::Russian;
    for (const QString& name : parser.values(o.language)) {
        language = LanguageByName(name).value_or(language);
    }
    return language;
}

// The help, with the name the program goes by in its usage line.
QString HelpText(const QCommandLineParser& parser, const QString& program) {
    QString help = parser.helpText();
    // QCommandLineParser writes the application object's first argument there, or a placeholder.
    const QString shownAs = QCoreApplication::instance() != nullptr
                                ? QCoreApplication::arguments().value(0)
                                : QStringLiteral("<executable_name>");
    // An empty name is kept from the search: it would be found at position 0, and the replacement
    // would then put the program's name in front of the whole help. Only the first match is
    // replaced, which is the usage line at the top.
    const qsizetype at = shownAs.isEmpty() ? -1 : help.indexOf(shownAs);
    if (at >= 0) {
        help.replace(at, shownAs.size(), program);
    }
    // The parser knows nothing of exit statuses, so their section is joined on after its text.
    return help + u'\n' + ExitStatusHelp() + u'\n';
}

// Everything the command line says, worked out from the arguments and the
// settings files' bytes; `files` holds the files read so far.
CommandLine WorkOut(const QStringList& arguments, std::vector<SettingsFileBytes>& files) {
    // Has no effect outside its result and `files`, which is what lets ParseCommandLine call it a
    // second time for the same arguments.
    CommandLine result;
    if (!arguments.isEmpty()) {
        result.program = ShownText(QFileInfo(arguments.first()).fileName());
    }
    const QString& program = result.program;
    // Returns a copy of `result` with all that was worked out before the failure. The language in
    // it matters most: ParseCommandLine uses it to make the error text again.
    auto fail = [&](const QString& line) {
        result.action = CommandLine::Action::Error;
        result.text = program + QStringLiteral(": ") + line;
        return result;
    };

    QCommandLineParser parser;
    const ProgramOptions options = DeclareOptions(parser);
    // parse() and not process(): process() would print Qt's own messages and end the program on an
    // error, while here the caller decides what to do with the result.
    const bool parsed = parser.parse(arguments);
    // Until the files are read, the language is the one --language names.
    result.language = LanguageOfOptions(parser, options);
    if (!parsed) {
        // Qt's own lines, with the names given cut short.
        QStringList unknown = parser.unknownOptionNames();
        for (QString& name : unknown) {
            name = ShownText(name);
        }
        if (unknown.size() == 1) {
            // Asked for through QCommandLineParser::tr, so the sentence is found in Qt's own
            // catalogue and reads as Qt would write it.
            return fail(QCommandLineParser::tr("Unknown option '%1'.").arg(unknown.first()));
        }
        if (unknown.size() > 1) {
            return fail(QCommandLineParser::tr("Unknown options: %1.")
                            .arg(unknown.join(QStringLiteral(", "))));
        }
        // What is left are errors other than unknown names, such as an option without its value.
        return fail(parser.errorText());
    }
    if (parser.isSet(options.help)) {
        // Answered before any settings file is opened, so the help is shown even when a file named
        // beside it cannot be read. It follows that a language set in a file does not change the
        // help; --language does.
        result.action = CommandLine::Action::Help;
        result.text = HelpText(parser, program);
        return result;
    }
    if (parser.isSet(options.version)) {
        result.action = CommandLine::Action::Version;
        result.text = program + u' ' + QStringLiteral(EXTREMUM_VERSION) + u'\n';
        return result;
    }
    // The protocols of a class come as a shell's glob: every argument a file to check.
    if (!parser.positionalArguments().isEmpty() && !parser.isSet(options.check)) {
        return fail(Texts::tr("unexpected argument '%1'")
                        .arg(ShownText(parser.positionalArguments().first())));
    }

    // The files first, then the options, which win over them; the switch С
    // сообщениями starts as a run without a window has it.
    result.settings.messages = kRunMessagesDefault;
    // Holds the first refusal. Each later step runs only while it is empty, so one line is
    // reported, the earliest in this order: preset, files, language, settings, action.
    QString refused;
    if (parser.isSet(options.compare)) {
        // Comes before the user's files, so both files and options can change what the preset
        // sets.
        refused = ApplyComparisonPreset(result.settings);
    }
    if (refused.isEmpty()) {
        refused = ApplySettingsFiles(parser, options, files, result.settings, result.language);
    }
    // Stands before the settings given as options: a refusal there would skip this loop, and its
    // message would be shown in the language of a settings file instead of the one asked for by
    // --language.
    for (const QString& name : parser.values(options.language)) {
        if (!refused.isEmpty()) {
            break;
        }
        if (const std::optional<Language> language = LanguageByName(name)) {
            result.language = *language;
        } else {
            refused = RefuseLanguage(u'\'' + ShownText(name) + u'\'');
        }
    }
    if (refused.isEmpty()) {
        refused = ApplySettingOptions(parser, result.settings);
    }
    if (refused.isEmpty()) {
        // Comes last because it judges the finished settings: the method, the run's size and the
        // plan of a series depend on them.
        refused = ChooseAction(parser, options, result);
    }
    if (!refused.isEmpty()) {
        return fail(refused);
    }
    return result;
}

}  // namespace

// Expands a list such as "1-3,2,5" to 1, 2, 3, 5: in the order written, with a variant named twice
// kept at its first place. On bad input it sets `refused` and returns an empty list. On success it
// leaves `refused` alone, so the caller must pass it in empty.
std::vector<int> KeyVariants(const QString& list, QString& refused) {
    std::vector<int> variants;
    // One longer than the highest variant, so that the variant's number is itself the index.
    std::vector<bool> named(kMaxKeyVariant + 1, false);
    const auto refuse = [&] {
        refused = Texts::tr(
                      "--key: variants from %1 to %2 as a list of numbers and ranges "
                      "separated by commas, 1-30 or 1,4,7, not '%3'")
                      .arg(kMinKeyVariant)
                      .arg(kMaxKeyVariant)
                      .arg(ShownText(list));
        return std::vector<int>{};
    };
    for (const QString& item : list.split(u',')) {
        // A single number gives one part that serves as both ends: "7" is the range 7 to 7.
        // "1-2-3" has three parts and is refused. "-5" has an empty first part, which WholeInRange
        // refuses. Spaces are allowed around an item but not around its dash.
        const QStringList ends = item.trimmed().split(u'-');
        if (ends.size() > 2) {
            return refuse();
        }
        const std::optional<int> from = WholeInRange(ends.first(), kMinKeyVariant, kMaxKeyVariant);
        const std::optional<int> to = WholeInRange(ends.last(), kMinKeyVariant, kMaxKeyVariant);
        // The bounds are tested before they are read, so the comparison is reached only with two
        // valid numbers. A falling range such as "5-3" is refused rather than turned round.
        if (!from || !to || *to < *from) {
            return refuse();
        }
        for (int v = *from; v <= *to; ++v) {
            if (!named[static_cast<size_t>(v)]) {
                named[static_cast<size_t>(v)] = true;
                variants.push_back(v);
            }
        }
    }
    return variants;
}

// The span looks into a table that lives as long as the program, so it may be kept. The meanings
// in it are untranslated; ExitStatusMeaning gives them in the current language.
std::span<const ExitStatusRow> ExitStatuses() {
    return kExitStatuses;
}

// Translates on each call, so the text follows the translator installed at that moment.
QString ExitStatusMeaning(const ExitStatusRow& row) {
    return Texts::tr(row.meaning);
}

// The one table of options, from which DeclareOptions builds the parser. It is made in three
// stages: the entries with their help texts, then the details filled in by name, then one entry
// for each setting. The texts are translated while it is built, so a table made before a change of
// language keeps the old one; call again for the new.
std::vector<DocumentedOption> DocumentedOptions() {
    QStringList formats;
    for (const char* name : kReportFormatNames) {
        formats << QLatin1String(name);
    }
    QStringList languages;
    for (const char* name : kLanguageNames) {
        languages << QLatin1String(name);
    }
    // The long name must be the last in `names`: `named` below searches by it, and ChooseAction's
    // messages print it.
    auto option = [](QStringList names, const QString& valueName, const QString& description) {
        DocumentedOption o;
        o.names = std::move(names);
        o.valueName = valueName;
        o.description = description;
        return o;
    };
    // The parser is given the options in this order, and the help lists them in it. Numbers in the
    // texts come from the constants that the checks use, so a changed limit shows up in the help
    // as well.
    std::vector<DocumentedOption> options{
        option({QStringLiteral("h"), QStringLiteral("help")}, {}, Texts::tr("Shows this help.")),
        option({QStringLiteral("v"), QStringLiteral("version")}, {},
               Texts::tr("Shows the program's version.")),
        option({QStringLiteral("run")}, {},
               Texts::tr("Performs one run without a window and prints it.")),
        option({QStringLiteral("messages")}, {},
               Texts::tr("With --run: the run as with the switch С сообщениями checked; the "
                         "boxes' texts are reported in order.")),
        option({QStringLiteral("format")}, Texts::tr("format"),
               Texts::tr("With --run: text (the default), csv, json, or a report to print: "
                         "html or pdf.")),
        option({QStringLiteral("output")}, Texts::tr("file"),
               Texts::tr("With --run: writes the report to the file instead of standard "
                         "output; a file appears whole or not at all, unless it is another "
                         "user's file that is then written in place, as a device or FIFO is "
                         "written into, as the shell's > does.")),
        option({QStringLiteral("language")}, Texts::tr("language"),
               Texts::tr("The language of the window, the help and the reports: ru (the "
                         "default) or en.")),
        option({QStringLiteral("settings")}, Texts::tr("file"),
               Texts::tr("Reads settings from a JSON file of at most %1 MiB. Several files "
                         "are applied in the order given, a later one winning; options on "
                         "the command line win over every file.")
                   .arg(kMaxSettingsFileMiB)),
        option({QStringLiteral("scale")}, Texts::tr("percent"),
               Texts::tr("The window's size at start, in per cent: %1 (the default) to %2, "
                         "taken to its nearest step of %3; Ctrl+=, Ctrl+- and Ctrl+0 change it "
                         "in the window.")
                   .arg(kMinScalePercent)
                   .arg(kMaxScalePercent)
                   .arg(PresenterScaleStepsText(QStringLiteral(", "), Texts::tr(" and ")))),
        option({QStringLiteral("sweep")}, Texts::tr("setting=values"),
               Texts::tr("Runs the settings once for each value of one setting that is a "
                         "number, without a window (--run goes without saying), and writes one "
                         "row per run: the value, the passes, the ending, the last x* with its "
                         "standard error, its tracking error and the search loss. The values "
                         "are a list, 0.1,0.2,0.5, or FROM:TO:STEP, 0.1:1:0.1; at most %1 "
                         "runs. A run that ends in an error is a row with its ending; the "
                         "exit status is 0 once every row is written.")
                   .arg(kMaxSweepRuns)),
        option({QStringLiteral("sweep-plot")}, Texts::tr("figure"),
               Texts::tr("With --sweep and --format html or pdf: the figure plotted against "
                         "the value: %1; x_star by default.")
                   .arg(Alternatives(kSweepFigureNames))),
        option({QStringLiteral("threads")}, Texts::tr("number"),
               Texts::tr("With --sweep: the number of runs made at once, 1 to %1; as many as "
                         "the machine has cores by default. The rows are the same for any "
                         "number.")
                   .arg(kMaxSweepThreads)),
        option({QStringLiteral("overlays")}, Texts::tr("list"),
               Texts::tr("With --run --format html or pdf: what the charts show besides the "
                         "samples, as their menus in the window switch on; names separated by "
                         "commas: %1. A run without a window has no previous run to show.")
                   .arg(Alternatives(OverlayWords()))),
        option({QStringLiteral("compare")}, {},
               Texts::tr("With --run: both methods on the same plant, noise and time span, the "
                         "fit method's passes and the perturbation method's search signal, and "
                         "their figures: settle time, RMS tracking error over the last half, "
                         "search loss. Text, csv, json, html or pdf; the comparison's own "
                         "settings come "
                         "first, and every other setting given changes them. The exit status is "
                         "0 once the report is written, however each method ended. Without "
                         "--run: the comparison's window on those settings.")),
        option({QStringLiteral("check")}, Texts::tr("file"),
               Texts::tr("Checks protocols, the JSON of a run, the HTML page or the PDF of a "
                         "protocol: runs its settings again and compares every number and word "
                         "it shows. One file: prints that the protocol is confirmed (exit "
                         "status 0), or the first value that differs (exit status 1); a file "
                         "that is not a protocol, is cut short, is larger than %1 MiB or names "
                         "settings out of range is refused in one line (exit status 2). Several "
                         "files (every argument after the options too, as a shell's glob gives "
                         "them), --roster or --format csv, html or pdf: one line per file, then "
                         "the summary; exit status 0 only when every file is confirmed.")
                   .arg(kMaxProtocolMiB)),
        option({QStringLiteral("roster")}, Texts::tr("file"),
               Texts::tr("With --check: the class list, CSV with the student, the group and the "
                         "variant on each line; the class sheet marks a protocol of another "
                         "variant than its student's, a student without a protocol, and "
                         "protocols with the same data under different names.")),
        option({QStringLiteral("check-code")}, {},
               Texts::tr("Performs the run of the settings without a window and prints its "
                         "check code, as a protocol prints it at its end.")),
        option({QStringLiteral("key")}, Texts::tr("list"),
               Texts::tr("The teacher's key: for each variant of the list (1-30, 1,4,7 or both, "
                         "%1 to %2) the plant, the true top and the results of the run, in the "
                         "--format asked for; with --output as for --run.")
                   .arg(kMinKeyVariant)
                   .arg(kMaxKeyVariant)),
    };
    // Gives a reference into `options`, so it must be used before the settings are appended at the
    // end, which can move the entries. The name must be the last name of an entry above, as the
    // result of the search is used directly.
    auto named = [&options](const char* name) -> DocumentedOption& {
        return *std::find_if(options.begin(), options.end(), [name](const DocumentedOption& o) {
            return o.names.last() == QLatin1String(name);
        });
    };
    // The default goes through the same lookup in ChooseAction as a typed value, so it has to be
    // one of kReportFormatNames; any other word would make each command line without --format
    // fail.
    named("format").defaultValue = QStringLiteral("text");
    named("format").choices = formats;
    named("language").choices = languages;
    named("output").file = true;
    named("settings").file = true;
    // As for the format, the default is looked up even when the option is absent, so it must be a
    // name that SweepFigureByName knows.
    named("sweep-plot").defaultValue = QStringLiteral("x_star");
    for (const char* figure : kSweepFigureNames) {
        named("sweep-plot").choices << QLatin1String(figure);
    }
    named("settings").fileSuffix = QStringLiteral("json");
    named("check").file = true;
    named("roster").file = true;
    named("roster").fileSuffix = QStringLiteral("csv");
    // The choices come from the same words that the refusal in ChooseOverlays lists, "all"
    // included, so the two cannot drift apart.
    for (const char* word : OverlayWords()) {
        named("overlays").choices << QLatin1String(word);
    }
    // The manual page's words: what the option does, as a manual says it.
    named("help").manual =
        QStringLiteral("Show the help, with the ranges of the settings, and exit.");
    // The manual's texts do not pass through tr, unlike the help's, so they are the same in either
    // language. A change to what an option does needs both its texts changed.
    named("version").manual = QStringLiteral("Show the program's version and exit.");
    named("run").manual = QStringLiteral("Perform one run without a window and print its report.");
    named("messages").manual = QStringLiteral(
        "With --run, run as with the switch С сообщениями checked, and report the boxes' texts "
        "in order.");
    named("format").manual = QStringLiteral(
        "With --run, the form of the report: text (the default), csv, json, or a report to "
        "print, html or pdf.");
    named("output").manual = QStringLiteral(
        "With --run, write the report to file instead of standard output. The file appears "
        "whole or not at all.");
    named("language").manual = QStringLiteral(
        "Show the window, the help and the reports in Russian (ru, the default) or English "
        "(en).");
    // The limits are filled in from the constants that ChooseAction checks --scale against. The
    // chained arg calls fill %1, %2 and %3 in turn, so their order has to follow the sentence.
    named("scale").manual =
        QStringLiteral(
            "Start the window at this presenter scale, in per cent: %1 (the default) to %2, "
            "taken to the nearest of %3. Ctrl+=, Ctrl+- and Ctrl+0 change it in the window; it "
            "is not kept.")
            .arg(kMinScalePercent)
            .arg(kMaxScalePercent)
            .arg(PresenterScaleStepsText(QStringLiteral(", "), QStringLiteral(" and ")));
    named("sweep").manual =
        QStringLiteral(
            "Run the settings once for each value of one setting that is a number (its name as "
            "an option, without dashes) and print one row per run instead of one run; --run "
            "goes without saying. The values are a list, 0.1,0.2,0.5, or FROM:TO:STEP, counted "
            "in decimal, so that 0.1:0.3:0.1 gives 0.1, 0.2 and 0.3; at most %1 runs. Each row "
            "holds value, passes, ending, x_star, x_star_se, tracking_error, search_loss and "
            "reliable (whether that x* can be trusted), "
            "the figures of the single run with that value (the CSV header and the keys of the "
            "JSON's \"runs\"), null or empty where a figure cannot be had; search_loss is the "
            "sum over the samples of (u(x_opt) - u(x))*tau. A series over the seed also gives "
            "the spread of x* beside the mean standard error. A bad name or value, a step of "
            "zero or of the wrong sign, or more runs are refused before any run starts; a run "
            "that ends in an error is a row with its ending, and the exit status is 0 once "
            "every row is written.")
            .arg(kMaxSweepRuns);
    // The figures are written out here, while the help takes them from kSweepFigureNames: a figure
    // added to that array has to be added to this text by hand.
    named("sweep-plot").manual = QStringLiteral(
        "With --sweep and --format html or pdf, plot this figure of the rows against the value: "
        "passes, x_star (the default), x_star_se, tracking_error or search_loss.");
    named("threads").manual = QStringLiteral(
        "With --sweep, make at most this many runs at once; by default as many as the machine "
        "has cores. The output is the same for any number.");
    // The overlays too are named by hand here, with what each one draws, so a new overlay needs
    // its words in this text.
    named("overlays").manual = QStringLiteral(
        "With --run and --format html or pdf, draw these overlays on the report's charts, "
        "as their menus in the window do: a list separated by commas of parabolas (the "
        "fitted parabolas on q(x)), characteristic (the static characteristic on q(x)), "
        "residuals (on q(x)), previous (the run before; a run without a window has none), "
        "optimum (the true top on x(t)), or all.");
    named("compare").manual = QStringLiteral(
        "With --run, run both methods on the same plant, drift, noise sequence and time span "
        "(the fit method without its boxes) and print each method's samples, how it ended, "
        "and its figures: the settle time (after which the estimate of the top stays within "
        "--settle-tolerance of x_opt), the RMS tracking error over the last half of the run, "
        "and the search loss, the sum over the samples of (u(x_opt) - u(x))*tau. The settings "
        "start from the comparison's own, built into the program (the help's "
        "comparison/compare.json); "
        "settings files and options change them. Text, csv, json, or a report to print with "
        "the comparison's charts, html or pdf; the exit status is 0 once "
        "the report is written. Without --run, open the comparison's window on those settings "
        "instead of the main window.");
    named("check").manual =
        QStringLiteral(
            "Check a protocol, the JSON of a run (--run --format json) or the HTML page of a "
            "protocol, which carries that JSON: run its settings again without a window and "
            "compare every number of the protocol with the run's. Print \"Протокол "
            "подтверждён\" with the variant, the student and the number of passes and exit "
            "with 0, or the first value that differs (the pass, the row, the field, the "
            "protocol's value and the run's) and exit with 1; a protocol made by another "
            "version is named so. A file that is not a protocol, is cut short, is larger than "
            "%1 MiB or names settings out of range is refused in one line with exit status 2. "
            "Several files, --roster or --format csv, html or pdf check a class: one line per "
            "file (the file, the student, the group, the variant, what was confirmed or the "
            "first difference), then the summary; the exit status is 0 only when every file "
            "is confirmed.")
            .arg(kMaxProtocolMiB);
    named("roster").manual = QStringLiteral(
        "With --check, the class list: a CSV file with the student, the group and the variant "
        "on each line. The class sheet marks a protocol whose variant is not its student's, a "
        "student with no protocol, and two protocols with the same data under different "
        "names; a roster that is not such a list is refused with exit status 2.");
    named("check-code").manual = QStringLiteral(
        "Perform the run of the settings without a window and print its check code, the "
        "code that a protocol prints at its end, so that a printed protocol can be checked.");
    named("key").manual =
        QStringLiteral(
            "Write the teacher's key: for each variant of the list (ranges and numbers "
            "separated by commas, 1-30,35; %1 to %2) the plant, the true top x_opt and u_opt, "
            "and the results of the run of the settings with that variant: x* of each pass "
            "and how the run ended. --format and --output as for --run; in html and pdf one "
            "table for the class.")
            .arg(kMinKeyVariant)
            .arg(kMaxKeyVariant);
    named("settings").manual =
        QStringLiteral(
            "Read settings from a JSON file of at most %1 MiB (see FILES). Several "
            "files apply in the order given, a later one winning; options on the "
            "command line win over every file.")
            .arg(kMaxSettingsFileMiB);
    // Each setting becomes an option of the same name, with that single name. ApplySettingOptions
    // relies on this when it compares the names the parser found with SettingNames().
    for (const QString& name : SettingNames()) {
        DocumentedOption setting = option({name}, Texts::tr("value"), SettingHelp(name));
        // A lag setting also takes the word "off", which is put in front of whatever words the
        // setting has of its own.
        if (FindSetting(name)->kind == SettingKind::Lag) {
            setting.choices << QStringLiteral("off");
        }
        setting.choices << SettingChoiceWords(*FindSetting(name));
        options.push_back(setting);
    }
    return options;
}

// Works the line out once to learn its language, then a second time if there is a translated text
// to show. `chosen` is called between the two, so that the caller can switch the translator; it
// may be empty, and then the first result stands as it is.
CommandLine ParseCommandLine(const QStringList& arguments, const LanguageChosen& chosen) {
    // Shared by both workings out: the first fills it, the second finds the files already read.
    std::vector<SettingsFileBytes> files;
    CommandLine result = WorkOut(arguments, files);
    // For other actions `chosen` is not called: a run, a check or the window has no text made
    // here, and the version line contains nothing to translate. The caller finds the language in
    // the result.
    if (chosen && (result.action == CommandLine::Action::Help ||
                   result.action == CommandLine::Action::Error)) {
        // A text to show: made again in the command line's language, with the
        // settings files as they were read.
        chosen(result.language);
        result = WorkOut(arguments, files);
    }
    return result;
}
