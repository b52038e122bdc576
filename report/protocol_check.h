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
#include "core/perturbation/perturbation_run.h"
#include "report/report_document.h"

// The check code of a run: the first 40 bits of the SHA-256 of its settings
// (the presentation, the messages switch and who ran it aside: they change no
// number) and every number of its JSON, as eight characters of Crockford's
// base 32 in two groups of four. The same for the same settings in any
// language and under any decimal separator.
QString CheckCode(const RunRecord& record);

// The whole SHA-256 that the check code begins with.
QByteArray RunDigest(const RunRecord& record);

// The digest that binds a chart's picture (its PNG bytes) to a run (its
// RunDigest()) and its caption, as hex: a protocol's data lists one per
// picture, and the check recomputes it from the run made again and the
// picture the page shows.
QByteArray PictureDigest(const QByteArray& runDigest, const QString& caption,
                         const QByteArray& png);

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
// command that prints it, and carries the run's JSON in `data`, with the
// pictures' captions, sizes and digests (PictureDigest()) under "pictures".
ReportDocument RunProtocolDocument(const RunRecord& run, const ReportHeader& header,
                                   const QList<ReportPicture>& pictures);

// The printed report of a search-signal run (PerturbationReportDocument());
// for a lab work's run it opens with the protocol's head (ProtocolHead()) and
// carries the run's JSON with the pictures' digests in `data`.
ReportDocument PerturbationProtocolDocument(const PerturbationRecord& record,
                                            const ReportHeader& header,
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
    // Who handed it in and the task, as its data says (once it is read).
    QString student;
    QString group;
    int variant = 0;
    QString parts;  // what was confirmed: "данные", "страница и данные", "бумага и данные"
    // A digest of the run's numbers (its passes or samples, not who ran it),
    // once it is made again: the same for a copy of the data under another name.
    QByteArray data;
};

// Checks the protocol in `bytes` (JSON, an HTML page or a PDF that carries it)
// against a run of its settings made again; `version` is this program's
// version. The lines are in the installed language.
ProtocolCheck CheckProtocol(const QByteArray& bytes, const QString& version);
