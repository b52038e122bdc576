#include "cli/check_without_window.h"

#include <QCoreApplication>
#include <cstdio>

#include "core/settings_file.h"
#include "core/shown_text.h"
#include "core/translations.h"
#include "report/protocol_check.h"

int CheckWithoutWindow(const CommandLine& commandLine, StandardOutput& out,
                       const std::function<void()>& useTranslations) {
    if (useTranslations) {
        useTranslations();
    }
    const auto refuse = [&](const QString& line) {
        std::fprintf(stderr, "%s: --check: %s\n", commandLine.program.toLocal8Bit().constData(),
                     line.toLocal8Bit().constData());
        return kExitUsage;
    };
    const SettingsFileBytes file = ReadSettingsFile(commandLine.check, FileKinds::Any);
    const QString shown = ShownPath(commandLine.check);
    if (file.error != 0) {
        return refuse(QCoreApplication::translate("Main", "cannot read '%1': %2")
                          .arg(shown, SystemErrorText(file.error)));
    }
    if (file.tooLarge) {
        return refuse(QCoreApplication::translate("Main", "'%1' is larger than %2 MiB")
                          .arg(shown, QString::number(kMaxSettingsFileMiB)));
    }
    const ProtocolCheck check = CheckProtocol(file.bytes, QStringLiteral(EXTREMUM_VERSION));
    switch (check.outcome) {
        case ProtocolCheck::Outcome::Refused:
            return refuse(QStringLiteral("'%1': %2").arg(shown, check.line));
        case ProtocolCheck::Outcome::Differs:
            out.Write((check.line + u'\n').toLocal8Bit());
            return kExitFailure;
        case ProtocolCheck::Outcome::Confirmed:
            break;
    }
    out.Write((check.line + u'\n').toLocal8Bit());
    return kExitOk;
}
