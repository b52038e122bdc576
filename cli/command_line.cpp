#include "cli/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "core/settings.h"
#include "core/shown_text.h"

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("CommandLine", text);
}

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
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString ExitStatusHelp() {
    return Tr(
        "Exit status: 0 when the run reached its time limit (and for the window),\n"
        "3 when an arithmetic fault ended the run (the default run always ends so),\n"
        "2 for a bad option or value, 1 for anything else.");
}

// The program's own options, as the parser declares them.
struct ProgramOptions {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption run;
    QCommandLineOption messages;
    QCommandLineOption format;
    QCommandLineOption output;
    QCommandLineOption language;
    QCommandLineOption settingsFile;
};

QCommandLineOption Declared(const DocumentedOption& option) {
    return QCommandLineOption(option.names, option.description, option.valueName,
                              option.defaultValue);
}

// Declares every option: the documented ones, and Qt's own, hidden.
ProgramOptions DeclareOptions(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Tr("Extremum search by least-squares quadratic fitting on a simulated plant.\n"
           "Without --run the program opens its window; the settings apply to both."));
    const std::vector<DocumentedOption> documented = DocumentedOptions();
    for (const DocumentedOption& option : documented) {
        parser.addOption(Declared(option));
    }
    for (const char* name : kQtValueOptions) {
        QCommandLineOption qt(QLatin1String(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption qt{QString::fromLatin1(name)};
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    const auto declared = [&](const char* name) {
        for (const DocumentedOption& option : documented) {
            if (option.names.contains(QLatin1String(name))) {
                return Declared(option);
            }
        }
        return QCommandLineOption(QLatin1String(name));  // none: every name below is documented
    };
    return ProgramOptions{declared("help"),     declared("version"), declared("run"),
                          declared("messages"), declared("format"),  declared("output"),
                          declared("language"), declared("settings")};
}

// The bytes of the file named `path` (ArgumentText() of its bytes), at most
// kMaxSettingsFileBytes of them: empty, or the line that refuses it. Opening a
// FIFO waits for its writer, as any reader does.
QString ReadBoundedFile(const QString& path, QByteArray& bytes) {
    const QString shown = ShownText(path);
    const int fd = open(ArgumentBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Tr("--settings: cannot read '%1': %2")
            .arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
    }
    QString refused;
    char buffer[64 * 1024];
    while (refused.isEmpty()) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            refused = Tr("--settings: cannot read '%1': %2")
                          .arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
        } else if (n == 0) {
            break;
        } else if (bytes.size() + n > kMaxSettingsFileBytes) {
            refused = Tr("--settings: '%1' is larger than 1 MiB").arg(shown);
        } else {
            bytes.append(buffer, n);
        }
    }
    close(fd);
    return refused;
}

// Applies the files named by --settings, in order: empty, or the line that
// refuses one.
QString ReadSettingsFiles(const QCommandLineParser& parser, const ProgramOptions& o,
                          RunSettings& settings, Language& language) {
    for (const QString& path : parser.values(o.settingsFile)) {
        QByteArray json;
        QString refused = ReadBoundedFile(path, json);
        if (refused.isEmpty()) {
            refused = ApplySettingsJson(settings, json, &language);
            if (!refused.isEmpty()) {
                refused.prepend(QStringLiteral("--settings: "));
            }
        }
        if (!refused.isEmpty()) {
            return refused;
        }
    }
    return {};
}

// Applies the settings given as options, over the files', and checks the run's
// size: empty, or the line that refuses them. Every value given is checked,
// also one that a later value of the same option replaces.
QString ApplySettingOptions(const QCommandLineParser& parser, RunSettings& settings) {
    for (const QString& name : SettingNames()) {
        for (const QString& value : parser.values(name)) {
            const QString refused = ApplySetting(settings, name, value);
            if (!refused.isEmpty()) {
                return refused;
            }
        }
    }
    return CheckRunSize(settings);
}

// The run or the window, and the report's format: empty, or the line that refuses them.
QString ChooseAction(const QCommandLineParser& parser, const ProgramOptions& o,
                     CommandLine& result) {
    for (const QString& formatName : parser.values(o.format)) {
        const auto* const begin = std::begin(kReportFormatNames);
        const auto* const end = std::end(kReportFormatNames);
        const auto* const found = std::find_if(
            begin, end, [&](const char* name) { return formatName == QLatin1String(name); });
        if (found == end) {
            return Tr("--format: text, csv, json, html or pdf, not '%1'")
                .arg(ShownText(formatName));
        }
        result.format = static_cast<ReportFormat>(found - begin);
    }
    for (const QString& path : parser.values(o.output)) {
        if (path.isEmpty()) {
            return Tr("--output: a file name, not ''");
        }
        result.output = path;
    }
    if (parser.isSet(o.run)) {
        result.action = CommandLine::Action::Run;
        result.settings.messages = result.settings.messages || parser.isSet(o.messages);
    } else if (parser.isSet(o.messages) || parser.isSet(o.format) || parser.isSet(o.output)) {
        return Tr("--messages, --format and --output go with --run");
    }
    return {};
}

}  // namespace

std::vector<DocumentedOption> DocumentedOptions() {
    QStringList formats;
    for (const char* name : kReportFormatNames) {
        formats << QLatin1String(name);
    }
    QStringList languages;
    for (const char* name : kLanguageNames) {
        languages << QLatin1String(name);
    }
    auto option = [](QStringList names, const QString& valueName, const QString& description) {
        DocumentedOption o;
        o.names = std::move(names);
        o.valueName = valueName;
        o.description = description;
        return o;
    };
    std::vector<DocumentedOption> options{
        option({QStringLiteral("h"), QStringLiteral("help")}, {}, Tr("Shows this help.")),
        option({QStringLiteral("v"), QStringLiteral("version")}, {},
               Tr("Shows the program's version.")),
        option({QStringLiteral("run")}, {}, Tr("Performs one run without a window and prints it.")),
        option({QStringLiteral("messages")}, {},
               Tr("With --run: the run as with the switch С сообщениями checked; the "
                  "boxes' texts are reported in order.")),
        option({QStringLiteral("format")}, QStringLiteral("format"),
               Tr("With --run: text (the default), csv, json, or a report to print: "
                  "html or pdf.")),
        option({QStringLiteral("output")}, QStringLiteral("file"),
               Tr("With --run: writes the report to the file instead of standard "
                  "output; the file appears whole or not at all.")),
        option({QStringLiteral("language")}, QStringLiteral("language"),
               Tr("The language of the window, the help and the reports: ru (the "
                  "default) or en.")),
        option({QStringLiteral("settings")}, QStringLiteral("file"),
               Tr("Reads settings from a JSON file of at most 1 MiB. Several files "
                  "are applied in the order given, a later one winning; options on "
                  "the command line win over every file.")),
    };
    auto named = [&options](const char* name) -> DocumentedOption& {
        return *std::find_if(options.begin(), options.end(), [name](const DocumentedOption& o) {
            return o.names.last() == QLatin1String(name);
        });
    };
    named("format").defaultValue = QStringLiteral("text");
    named("format").choices = formats;
    named("language").choices = languages;
    named("output").file = true;
    named("settings").file = true;
    for (const QString& name : SettingNames()) {
        DocumentedOption setting = option({name}, QStringLiteral("value"), SettingHelp(name));
        if (FindSetting(name)->kind == SettingKind::Lag) {
            setting.choices << QStringLiteral("off");
        }
        options.push_back(setting);
    }
    return options;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    if (!arguments.isEmpty()) {
        result.program = ShownText(QFileInfo(arguments.first()).fileName());
    }
    const QString& program = result.program;
    auto fail = [&](const QString& line) {
        result.action = CommandLine::Action::Error;
        result.text = program + QStringLiteral(": ") + line;
        return result;
    };

    QCommandLineParser parser;
    const ProgramOptions options = DeclareOptions(parser);
    if (!parser.parse(arguments)) {
        // Qt's own lines, with the names given cut short.
        QStringList unknown = parser.unknownOptionNames();
        for (QString& name : unknown) {
            name = ShownText(name);
        }
        if (unknown.size() == 1) {
            return fail(QCommandLineParser::tr("Unknown option '%1'.").arg(unknown.first()));
        }
        if (unknown.size() > 1) {
            return fail(QCommandLineParser::tr("Unknown options: %1.")
                            .arg(unknown.join(QStringLiteral(", "))));
        }
        return fail(parser.errorText());
    }
    if (parser.isSet(options.help)) {
        result.action = CommandLine::Action::Help;
        result.text = parser.helpText().replace(QStringLiteral("<executable_name>"), program) +
                      u'\n' + ExitStatusHelp() + u'\n';
        return result;
    }
    if (parser.isSet(options.version)) {
        result.action = CommandLine::Action::Version;
        result.text = program + u' ' + QStringLiteral(EXTREMUM_VERSION) + u'\n';
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(
            Tr("unexpected argument '%1'").arg(ShownText(parser.positionalArguments().first())));
    }

    // The files first, then the options, which win over them; the switch С
    // сообщениями starts as a run without a window has it.
    result.settings.messages = kRunMessagesDefault;
    QString refused = ReadSettingsFiles(parser, options, result.settings, result.language);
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
        refused = ChooseAction(parser, options, result);
    }
    if (!refused.isEmpty()) {
        return fail(refused);
    }
    return result;
}
