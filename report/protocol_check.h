// A protocol that a student hands in, checked against the program itself: the
// JSON of a run (`--run --format json`), or the HTML page of a protocol, which
// carries that JSON in its <script type="application/json"> element. Its
// settings are run again, and every number of the protocol is compared with
// the run's; the check code sums the settings and every number of a run up in
// a few characters, for a protocol on paper.
//
//   CheckCode(record)                      -> "7KQ2-M9XD"
//   CheckProtocol(bytes, "1.4.0").outcome  -> Confirmed, or Differs with the
//                                             first value that differs
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "core/fit/search_run.h"
#include "report/report_document.h"

// The check code of a run: the first 40 bits of the SHA-256 of its settings
// (the presentation, the messages switch and who ran it aside: they change no
// number) and every number of its JSON, as eight characters of Crockford's
// base 32 in two groups of four. The same for the same settings in any
// language and under any decimal separator.
QString CheckCode(const RunRecord& record);

// The command that prints the check code of a run of `settings`, with the
// settings that change a number and differ from what the variant (or the
// defaults) gives: "extremum --check-code --variant=7 --probe=0.7".
QString CheckCodeCommand(const RunSettings& settings);

// The check code as a protocol's last lines name it: "Код проверки:", and the
// command's "Код печатает команда:".
QString CheckCodeLabel();
QString CheckCommandLabel();

// The printed report of `run` (RunReportDocument()); for a lab work's run
// (a variant, a student or a group set) it ends with the check code and the
// command that prints it, and carries the run's JSON in `data`.
ReportDocument RunProtocolDocument(const RunRecord& run, const ReportHeader& header,
                                   const QList<ReportPicture>& pictures);

// The JSON of a protocol inside an HTML page: the text of its
// <script type="application/json" id="extremum-protocol"> element; none when
// the page has none.
std::optional<QByteArray> ProtocolJsonInHtml(const QByteArray& html);

struct ProtocolCheck {
    enum class Outcome {
        Confirmed,  // every number is the run's
        Differs,    // a value differs from the run's: `line` names the first
        Refused,    // not a protocol, cut short, or settings out of range
    };
    Outcome outcome = Outcome::Refused;
    QString line;     // the one line that says so
    QString version;  // the version of the program that made the protocol, when it says
    int passes = 0;   // of the run made again
};

// Checks the protocol in `bytes` (JSON, or an HTML page that carries it)
// against a run of its settings made again; `version` is this program's
// version. The lines are in the installed language.
ProtocolCheck CheckProtocol(const QByteArray& bytes, const QString& version);
