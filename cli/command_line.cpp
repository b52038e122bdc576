#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "core/settings.h"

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

// The program's own options; each setting's option comes from the settings' table.
struct ProgramOptions {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption run;
    QCommandLineOption messages;
    QCommandLineOption format;
    QCommandLineOption settingsFile;
};

// Declares every option: the program's own, one per setting, and Qt's own, hidden.
ProgramOptions DeclareOptions(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Tr("Extremum search by least-squares quadratic fitting on a simulated plant.\n"
           "Without --run the program opens its window; the settings apply to both."));
    ProgramOptions o{
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, Tr("Shows this help.")),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           Tr("Shows the program's version.")),
        QCommandLineOption(QStringLiteral("run"),
                           Tr("Performs one run without a window and prints it.")),
        QCommandLineOption(QStringLiteral("messages"),
                           Tr("With --run: the run as with the switch С сообщениями checked; the "
                              "boxes' texts are reported in order.")),
        QCommandLineOption(QStringLiteral("format"),
                           Tr("With --run: text (the default), csv or json."),
                           QStringLiteral("format"), QStringLiteral("text")),
        QCommandLineOption(QStringLiteral("settings"), Tr("Reads settings from a JSON file."),
                           QStringLiteral("file")),
    };
    parser.addOptions({o.help, o.version, o.run, o.messages, o.format, o.settingsFile});
    for (const QString& name : SettingNames()) {
        parser.addOption(QCommandLineOption(name, SettingHelp(name), QStringLiteral("value")));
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
    return o;
}

// Applies the file named by --settings, if any: empty, or the line that refuses it.
QString ReadSettingsFile(const QCommandLineParser& parser, const ProgramOptions& o,
                         RunSettings& settings) {
    if (!parser.isSet(o.settingsFile)) {
        return {};
    }
    QFile file(parser.value(o.settingsFile));
    if (!file.open(QIODevice::ReadOnly)) {
        return Tr("--settings: cannot read '%1': %2")
            .arg(parser.value(o.settingsFile), file.errorString());
    }
    const QString refused = ApplySettingsJson(settings, file.readAll());
    return refused.isEmpty() ? QString() : QStringLiteral("--settings: ") + refused;
}

// Applies the settings given as options, over the file's, and checks the run's
// size: empty, or the line that refuses them.
QString ApplySettingOptions(const QCommandLineParser& parser, RunSettings& settings) {
    for (const QString& name : SettingNames()) {
        if (parser.isSet(name)) {
            const QString refused = ApplySetting(settings, name, parser.value(name));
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
    const QString formatName = parser.value(o.format);
    if (formatName == QLatin1String("text")) {
        result.format = ReportFormat::Text;
    } else if (formatName == QLatin1String("csv")) {
        result.format = ReportFormat::Csv;
    } else if (formatName == QLatin1String("json")) {
        result.format = ReportFormat::Json;
    } else {
        return Tr("--format: text, csv or json, not '%1'").arg(formatName);
    }
    if (parser.isSet(o.run)) {
        result.action = CommandLine::Action::Run;
        result.settings.messages = result.settings.messages || parser.isSet(o.messages);
    } else if (parser.isSet(o.messages) || parser.isSet(o.format)) {
        return Tr("--messages and --format go with --run");
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    const QString program =
        arguments.isEmpty() ? QStringLiteral("extremum") : QFileInfo(arguments.first()).fileName();
    CommandLine result;
    auto fail = [&](const QString& line) {
        result.action = CommandLine::Action::Error;
        result.text = program + QStringLiteral(": ") + line;
        return result;
    };

    QCommandLineParser parser;
    const ProgramOptions options = DeclareOptions(parser);
    if (!parser.parse(arguments)) {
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
        return fail(Tr("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    }

    // The file first, then the options, which win over it; the switch С
    // сообщениями starts as a run without a window has it.
    result.settings.messages = kRunMessagesDefault;
    QString refused = ReadSettingsFile(parser, options, result.settings);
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
