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

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Tr("Extremum search by least-squares quadratic fitting on a simulated plant.\n"
           "Without --run the program opens its window; the settings apply to both."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Tr("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Tr("Shows the program's version."));
    const QCommandLineOption run(QStringLiteral("run"),
                                 Tr("Performs one run without a window and prints it."));
    const QCommandLineOption messages(
        QStringLiteral("messages"),
        Tr("With --run: the run as with the switch С сообщениями checked; the boxes' texts are "
           "reported in order."));
    const QCommandLineOption format(QStringLiteral("format"),
                                    Tr("With --run: text (the default), csv or json."),
                                    QStringLiteral("format"), QStringLiteral("text"));
    const QCommandLineOption settingsFile(
        QStringLiteral("settings"), Tr("Reads settings from a JSON file."), QStringLiteral("file"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(run);
    parser.addOption(messages);
    parser.addOption(format);
    parser.addOption(settingsFile);
    const QStringList names = SettingNames();
    for (const QString& name : names) {
        parser.addOption(QCommandLineOption(name, SettingHelp(name), QStringLiteral("value")));
    }
    for (const char* name : kQtValueOptions) {
        QCommandLineOption o(QLatin1String(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption o{QString::fromLatin1(name)};
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    const QString program =
        arguments.isEmpty() ? QStringLiteral("extremum") : QFileInfo(arguments.first()).fileName();
    auto fail = [&](const QString& line) {
        result.action = CommandLine::Action::Error;
        result.text = program + QStringLiteral(": ") + line;
        return result;
    };

    if (!parser.parse(arguments)) {
        return fail(parser.errorText());
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.text = parser.helpText().replace(QStringLiteral("<executable_name>"), program) +
                      u'\n' + ExitStatusHelp() + u'\n';
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = program + u' ' + QStringLiteral(EXTREMUM_VERSION) + u'\n';
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(Tr("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    }

    result.settings.messages = false;  // the run's switch: --messages or the file
    if (parser.isSet(settingsFile)) {
        QFile file(parser.value(settingsFile));
        if (!file.open(QIODevice::ReadOnly)) {
            return fail(Tr("--settings: cannot read '%1': %2")
                            .arg(parser.value(settingsFile), file.errorString()));
        }
        const QString refused = ApplySettingsJson(result.settings, file.readAll());
        if (!refused.isEmpty()) {
            return fail(QStringLiteral("--settings: ") + refused);
        }
    }
    for (const QString& name : names) {
        if (parser.isSet(name)) {
            const QString refused = ApplySetting(result.settings, name, parser.value(name));
            if (!refused.isEmpty()) {
                return fail(refused);
            }
        }
    }
    const QString tooLong = CheckRunSize(result.settings);
    if (!tooLong.isEmpty()) {
        return fail(tooLong);
    }

    const QString formatName = parser.value(format);
    if (formatName == QLatin1String("text")) {
        result.format = ReportFormat::Text;
    } else if (formatName == QLatin1String("csv")) {
        result.format = ReportFormat::Csv;
    } else if (formatName == QLatin1String("json")) {
        result.format = ReportFormat::Json;
    } else {
        return fail(Tr("--format: text, csv or json, not '%1'").arg(formatName));
    }
    if (parser.isSet(run)) {
        result.action = CommandLine::Action::Run;
        result.settings.messages = result.settings.messages || parser.isSet(messages);
    } else if (parser.isSet(messages) || parser.isSet(format)) {
        return fail(Tr("--messages and --format go with --run"));
    }
    return result;
}
