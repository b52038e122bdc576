/*
 * Turns the files named for a check into lines or a class sheet, and their outcomes into an exit
 * status. Each file goes through CheckFile, which gives a ProtocolCheck whether or not the file
 * could be read. A lone file in the text format without a roster is answered at once; otherwise
 * the roster is read first, the checks become rows, the roster marks them and one writer puts out
 * the sheet. The language must be installed before all this, as lines are translated when they are
 * made. Only a PDF needs the window module, entered last with a finished document.
 */
#include "cli/check_without_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "cli/window_module.h"
#include "core/settings_file.h"
#include "core/shown_text.h"
#include "core/translations.h"
#include "report/class_sheet.h"
#include "report/html_report.h"
#include "report/protocol_check.h"
#include "window/document_entry.h"

namespace {

// The reader takes bytes and the message names MiB; both come from the one constant, so they
// agree.
constexpr qsizetype kMaxProtocolBytes = kMaxProtocolMiB * 1024 * 1024;

// The protocol in the file named `path`, checked; a file that cannot be read,
// or is no regular file, refused with the reason.
ProtocolCheck CheckFile(const QString& path) {
    const SettingsFileBytes file =
        ReadSettingsFile(path, FileKinds::RegularOnly, kMaxProtocolBytes);
    // Refused from the start, so that each failing branch has only its reason to fill in; the last
    // branch replaces the whole result.
    ProtocolCheck check;
    check.outcome = ProtocolCheck::Outcome::Refused;
    if (file.error != 0) {
        check.line = QCoreApplication::translate("Main", "cannot read '%1': %2")
                         .arg(ShownPath(path), SystemErrorText(file.error));
    } else if (file.folder) {
        check.line = QCoreApplication::translate("Main", "'%1' is a folder, not a protocol")
                         .arg(ShownPath(path));
    } else if (file.notRegular) {
        check.line =
            QCoreApplication::translate("Main", "'%1' is a device or a FIFO, not a protocol")
                .arg(ShownPath(path));
    } else if (file.tooLarge) {
        check.line = QCoreApplication::translate("Main", "'%1' is larger than %2 MiB")
                         .arg(ShownPath(path), QString::number(kMaxProtocolMiB));
    } else {
        // CheckProtocol gets bytes and no path, so its reason cannot name the file; the path is
        // put in front of a refusal here. Other outcomes keep their line as it is.
        check = CheckProtocol(file.bytes, QStringLiteral(EXTREMUM_VERSION));
        if (check.outcome == ProtocolCheck::Outcome::Refused) {
            check.line = QStringLiteral("'%1': %2").arg(ShownPath(path), check.line);
        }
    }
    return check;
}

// The class sheet as a PDF, through the window module's printed report.
bool WriteSheetPdf(const CommandLine& commandLine, const ReportDocument& document,
                   StandardOutput& out, const std::function<void()>& useTranslations) {
    // The entry is found by name and cast, so DocumentRenderEntry must match the signature the
    // module really exports.
    const auto render = reinterpret_cast<DocumentRenderEntry>(
        WindowModuleEntry(kDocumentRenderEntryName, useTranslations));
    if (render == nullptr) {
        return false;
    }
    // The request holds bare pointers: these bytes, the document, the writer and the error text
    // must all stay alive until render returns.
    const QByteArray program = commandLine.program.toLocal8Bit();
    const std::function<bool(QByteArrayView)> write = [&out](QByteArrayView bytes) {
        out.Write(bytes);
        return true;
    };
    QString error;
    DocumentRenderRequest request;
    request.document = &document;
    request.language = commandLine.language;
    request.program = program.constData();
    request.write = &write;
    request.error = &error;
    // Zero is success; otherwise the text left in `error` goes to standard error, away from the
    // report's bytes on standard output.
    if (render(&request) != 0) {
        std::fprintf(stderr, "%s: %s\n", program.constData(),
                     QCoreApplication::translate("Main", "cannot make the report: %1")
                         .arg(error)
                         .toLocal8Bit()
                         .constData());
        return false;
    }
    return true;
}

}  // namespace

int CheckWithoutWindow(const CommandLine& commandLine, StandardOutput& out,
                       const std::function<void()>& useTranslations,
                       const std::function<void()>& releaseApplication) {
    // Calling an empty std::function would throw, hence the test.
    if (useTranslations) {
        useTranslations();
    }
    const QByteArray program = commandLine.program.toLocal8Bit();
    // Prints the reason and returns the usage status, so that a caller can refuse in a single
    // return statement.
    const auto refuse = [&](const QString& line) {
        std::fprintf(stderr, "%s: --check: %s\n", program.constData(),
                     line.toLocal8Bit().constData());
        return kExitUsage;
    };
    // A single file with a roster, or in another format such as CSV, still gets a sheet, of one
    // row.
    const bool oneFile = commandLine.checks.size() == 1 && commandLine.roster.isEmpty() &&
                         commandLine.format == ReportFormat::Text;
    if (oneFile) {
        // One protocol: its one line, as a student's own check of it.
        const ProtocolCheck check = CheckFile(commandLine.checks.constFirst());
        switch (check.outcome) {
            case ProtocolCheck::Outcome::Refused:
                return refuse(check.line);
            case ProtocolCheck::Outcome::Differs:
                out.Write((check.line + u'\n').toLocal8Bit());
                return kExitFailure;
            case ProtocolCheck::Outcome::Confirmed:
                break;
        }
        out.Write((check.line + u'\n').toLocal8Bit());
        return kExitOk;
    }
    Roster roster;
    if (!commandLine.roster.isEmpty()) {
        // Read before any protocol, so that an unusable roster is refused without first running
        // the settings of every file again.
        const SettingsFileBytes file = ReadSettingsFile(commandLine.roster, FileKinds::RegularOnly);
        const QString shown = ShownPath(commandLine.roster);
        if (file.error != 0) {
            return refuse(QCoreApplication::translate("Main", "cannot read '%1': %2")
                              .arg(shown, SystemErrorText(file.error)));
        }
        if (file.folder || file.notRegular) {
            return refuse(
                QCoreApplication::translate("Main", "'%1' is not a regular file").arg(shown));
        }
        if (file.tooLarge) {
            return refuse(QCoreApplication::translate("Main", "'%1' is larger than %2 MiB")
                              .arg(shown, QString::number(kMaxSettingsFileMiB)));
        }
        roster = ReadRoster(file.bytes);
        if (!roster.error.isEmpty()) {
            return refuse(QStringLiteral("--roster '%1': %2").arg(shown, roster.error));
        }
    }
    ClassSheet sheet;
    // Rows keep the order of the command line. A refused file becomes a row like the others and
    // does not stop the loop.
    for (const QString& path : commandLine.checks) {
        ClassRow row;
        row.file = path;
        row.check = CheckFile(path);
        sheet.rows.append(row);
    }
    // Needs all the rows, and must come before the status is taken, because a mark from the roster
    // can turn it into a failure.
    if (!commandLine.roster.isEmpty()) {
        MarkAgainstRoster(sheet, roster);
    }
    // Settled before anything is written: the format has no say in it, and only a PDF that cannot
    // be made replaces it.
    const int status = AllConfirmed(sheet) ? kExitOk : kExitFailure;
    const ReportWriter write = [&out](QByteArrayView bytes) { out.Write(bytes); };
    switch (commandLine.format) {
        case ReportFormat::Csv:
            WriteClassSheetCsv(sheet, write);
            return status;
        case ReportFormat::Html:
        case ReportFormat::Pdf: {
            // HTML and PDF are drawn from this same document, stamped with the present time and
            // the program's version.
            const ReportDocument document = ClassSheetDocument(
                sheet, {QDateTime::currentDateTime(), QStringLiteral(EXTREMUM_VERSION)});
            if (commandLine.format == ReportFormat::Html) {
                write(ReportHtmlFile(document, {}));
                return status;
            }
            // The document is already built, its texts included, when the application object goes;
            // the release has to come before the window module is entered.
            if (releaseApplication) {
                releaseApplication();
            }
            if (!WriteSheetPdf(commandLine, document, out, useTranslations)) {
                return kExitFailure;
            }
            return status;
        }
        case ReportFormat::Json:
        case ReportFormat::Text:
            break;
    }
    WriteClassSheetText(sheet, write);
    return status;
}
