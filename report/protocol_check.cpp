/*
 * Checks a protocol by repeating its run, and builds the protocol documents and digests that such
 * a check relies on. CheckProtocol() takes JSON, an HTML page or a PDF, gets the JSON data out of
 * it, applies the settings found there, runs them again and walks both JSON trees to the first
 * difference. When the data agree, a page or a paper is also compared with the document built from
 * the repeated run, because its visible text and pictures can differ from the data it carries.
 * RunDigest() and PerturbationDigest() reduce a run to a SHA-256 sum that binds pictures to it,
 * and CheckCode() shortens the former to eight characters. A refusal is for input that cannot be
 * checked, a difference for input that departs from what the program would write.
 */
#include "report/protocol_check.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

#include "core/fit/sample_table.h"
#include "core/json_reader.h"
#include "core/lab/variant.h"
#include "core/number_text.h"
#include "core/perturbation/perturbation_run.h"
#include "core/run_texts.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/shown_text.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/method_documents.h"
#include "report/page_check.h"
#include "report/pdf_text.h"
#include "report/perturbation_report.h"
#include "report/report_bytes.h"

namespace {

// Gives the free functions here a tr() with the context "ProtocolCheck". PassCount() spells out
// the same context by hand, so renaming it in one place would split the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ProtocolCheck)
};

// The keys of a protocol's head: who made it, when and with what; no number
// of the run.
// The pictures' digests are checked against the pictures themselves.
const char* const kHeadKeys[] = {"program", "version",  "date", "finished", "student",
                                 "group",   "language", "head", "protocol", "pictures"};

// Keys whose text is worded in the report's language: only whether there is
// one is the run's.
const char* const kWordedKeys[] = {"verdict", "text", "ending", "error", "determinant_error"};

// Exact, case-sensitive match. Compare() applies it to the head keys at the root alone and to the
// worded keys at every depth.
bool Among(const QString& key, std::span<const char* const> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const char* k) { return key == QLatin1String(k); });
}

// The settings that change no number of a run, left out of its check code.
bool ChangesNoNumber(const QString& name) {
    // Both names do enter the digest, but CheckCodeCommand() writes them itself with shell
    // quoting; without this test they could appear in the command twice.
    if (name == QLatin1String("student") || name == QLatin1String("group")) {
        return true;
    }
    // A name that FindSetting() does not know gives a null row and the answer false, so it is
    // treated as changing numbers and stays in the command.
    const SettingRow* row = FindSetting(name);
    return row != nullptr && (row->presentation || row->kind == SettingKind::Switch);
}

// `text` as one word of a shell's command line: as it is when it holds
// nothing a shell reads otherwise, else in single quotes.
QString ShellWord(const QString& text) {
    // The emptiness test is needed because all_of() is true for an empty range: the word would
    // vanish from the command line, whereas now it comes out as "". Letters of every script count
    // as plain, so Анна stays bare while Анна К gets double quotes.
    const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringView(u"-_.,:/+@").contains(c);
    });
    if (plain) {
        return text;
    }
    // In double quotes where a shell reads nothing in them otherwise (a name
    // with spaces), else in single quotes.
    if (!std::any_of(text.begin(), text.end(),
                     [](QChar c) { return QStringView(u"\"$`\\!").contains(c); })) {
        return u'"' + text + u'"';
    }
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: a$b'c becomes 'a$b'\''c'.
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// One-line text of a value, used both as hash input and in messages. HashNumbers() unfolds arrays
// and objects before it calls this, so just scalars reach it from there; arrays and objects come
// from Shown().
QByteArray JsonText(const QJsonValue& v) {
    QByteArray out;
    if (v.isArray()) {
        out += '[';
        bool first = true;
        for (const QJsonValue& e : v.toArray()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            out += JsonText(e);
        }
        out += ']';
    } else if (v.isObject()) {
        // The content is dropped: a message has to tell that an object stands here, not to print
        // it. A change of this text does not touch the digests.
        out += "{…}";
    } else {
        AppendJsonScalar(out, v);
    }
    return out;
}

// Every number, switch and null under `v`, with its place, in the document's
// order; texts, which the language and the decimal separator word, left out.
void HashNumbers(QCryptographicHash& hash, const QByteArray& place, const QJsonValue& v) {
    // The place is hashed along with the value, as in passes[0].samples[2].q=1.5, so two numbers
    // that swap places change the sum. QJsonObject goes through its keys sorted, so the order in
    // which a text wrote them has no effect. An empty object or array adds nothing.
    if (v.isObject()) {
        const QJsonObject object = v.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            HashNumbers(hash, place + '.' + it.key().toUtf8(), it.value());
        }
    } else if (v.isArray()) {
        const QJsonArray array = v.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            HashNumbers(hash, place + '[' + QByteArray::number(i) + ']', array[i]);
        }
    } else if (v.isString()) {
        // The place still goes in, so a text that turns into null changes the sum, while the same
        // text in another language does not.
        hash.addData(place + "=text\n");
    } else {
        // The line end keeps neighbouring entries apart; without it the digits of one value could
        // run into the place of the next.
        hash.addData(place + '=' + JsonText(v) + '\n');
    }
}

// The pictures, each bound to the run by its digest, as the data's last key.
void AppendPictures(QByteArray& data, const QByteArray& digest,
                    const QList<ReportPicture>& pictures) {
    // The list is spliced into finished text, so the data must end with exactly this closing brace
    // and line ends. Data that end otherwise are left untouched, with no pictures listed.
    if (pictures.isEmpty() || !data.endsWith("\n}\n")) {
        return;
    }
    QByteArray list = ",\n    \"pictures\": [";
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const ReportPicture& p = pictures[i];
        list += i == 0 ? "\n        {\"caption\": " : ",\n        {\"caption\": ";
        AppendJsonString(list, p.caption);
        list += ", \"height\": " + QByteArray::number(p.height);
        // The image bytes themselves do not go into the data, just this sum over the run's digest,
        // the caption and the image. PageDifferenceLine() recomputes it from the image that the
        // page shows.
        list += ", \"sha256\": \"" + PictureDigest(digest, p.caption, p.png) + '"';
        list += QByteArray(", \"summary\": ") + (p.summary ? "true" : "false");
        list += ", \"width\": " + QByteArray::number(p.width) + '}';
    }
    list += "\n    ]\n}\n";
    // Takes off the three bytes "\n}\n" matched above. The list starts with the comma that the
    // previous key now needs and ends with a closing brace of its own.
    data.chop(3);
    data += list;
}

// The digest of a search-signal run: its samples' numbers, its variant, student and group.
QByteArray PerturbationDigest(const PerturbationRecord& record) {
    // The numbers are taken from the written JSON rather than from the record, so the sum rests on
    // the values as a report states them. Settings other than the variant and the names count
    // through the samples they produce.
    QByteArray json;
    WritePerturbationJson(record, [&json](QByteArrayView bytes) { json.append(bytes); });
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QJsonObject run = ReadJson(json).value.value_or(QJsonValue()).toObject();
    for (const char* key : {"samples", "ending", "stopped"}) {
        HashNumbers(hash, key, run.value(QLatin1String(key)));
    }
    hash.addData(QByteArrayLiteral("variant=") + QByteArray::number(record.settings.variant) +
                 '\n');
    // As JSON strings, names with quotes or line breaks stay on one line of the hashed text. Both
    // lines carry the same label, so their order tells the student from the group: swapping the
    // two names gives another sum.
    for (const QString& who : {record.settings.student, record.settings.group}) {
        QByteArray text;
        AppendJsonString(text, who);
        hash.addData(QByteArrayLiteral("who=") + text + '\n');
    }
    return hash.result();
}

// The run's JSON, in `format`, with the run made again.
QByteArray RunJson(const RunSettings& settings, const NumberFormat& format, int& passes,
                   std::optional<RunRecord>& record,
                   std::optional<PerturbationRecord>& perturbationRecord) {
    // Fills one of the two optional records, according to the method, and leaves the other alone;
    // CheckProtocol() later tells the kind of run by which one is set.
    QByteArray json;
    const ReportWriter write = [&json](QByteArrayView bytes) { json.append(bytes); };
    if (settings.method == SearchMethod::Perturbation) {
        // This report is written while the run goes, by the sink, so the sink must exist before
        // the run starts. The other method's JSON below is written from the finished record.
        PerturbationJsonSink sink(settings, write);
        perturbationRecord = RunPerturbation(settings, sink, format);
        passes = 0;
        return json;
    }
    // The table must be set up and its unit column filled before RunSearch() uses it. It takes
    // `format` because the cells' texts go into the JSON and are later compared with the
    // protocol's as strings.
    SampleTable table(settings.samplesPerPass, format);
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink silent;
    record = RunSearch(settings, table, silent);
    passes = static_cast<int>(record->passes.size());
    WriteJsonReport(*record, write);
    return json;
}

// The decimal separator the protocol's texts were written with: ',' when a
// sample's cell holds one, '.' otherwise.
NumberFormat FormatOfProtocol(const QJsonObject& protocol) {
    // The first cell holding either separator decides; cells such as "2" say nothing and are
    // passed over. With cells "2" and "0,5" the result is a comma, with the no-break space for
    // grouping. A protocol with no such cell, or without passes, gets the default format.
    NumberFormat format;
    for (const QJsonValue& pass : protocol.value(QLatin1String("passes")).toArray()) {
        for (const QJsonValue& sample : pass.toObject().value(QLatin1String("samples")).toArray()) {
            const QJsonObject cells = sample.toObject().value(QLatin1String("cells")).toObject();
            for (auto it = cells.begin(); it != cells.end(); ++it) {
                if (it.value().toString().contains(u',')) {
                    format.decimal = u',';
                    format.group = QChar(0x00a0);
                    return format;
                }
                if (it.value().toString().contains(u'.')) {
                    return format;
                }
            }
        }
    }
    return format;
}

// A place in the protocol: the keys and indices that lead to a value.
using Place = std::vector<std::variant<QString, qsizetype>>;

// The place as the check says it: "проход 2, строка 3, q".
QString Said(const Place& place) {
    // Row steps become parts of their own at once, while other keys gather in `field`, which is
    // put last. The keys theory, rate, predicted give "theory.rate.predicted"; samples, index 3,
    // x_hat give "строка 4, x_hat".
    QStringList parts;
    QString field;
    auto addField = [&](const QString& part) {
        // A dot goes between keys but not before an index or at the start: "theory" and "rate"
        // make "theory.rate", while "x" and "[2]" make "x[2]".
        field += field.isEmpty() || part.startsWith(u'[') ? part : u'.' + part;
    };
    QString parent;
    for (size_t at = 0; at < place.size(); ++at) {
        const auto& step = place[at];
        if (const auto* key = std::get_if<QString>(&step)) {
            // A list of rows goes by its rows' names ("проход 2"); itself, by its own.
            const bool rows = at + 1 < place.size() &&
                              std::holds_alternative<qsizetype>(place[at + 1]) &&
                              (*key == QLatin1String("passes") ||
                               *key == QLatin1String("samples") || *key == QLatin1String("boxes"));
            if (parent.isEmpty() && *key == QLatin1String("settings")) {
                parts << Texts::tr("настройки");
            } else if (!rows && *key != QLatin1String("cells")) {
                addField(*key);
            }
            // Kept for the next step alone, so that an index knows which list it counts in. It is
            // cleared after an index, so an index directly inside another is written in brackets.
            parent = *key;
            continue;
        }
        // Stored indices start at 0, the rows a reader counts at 1.
        const qsizetype i = std::get<qsizetype>(step) + 1;
        if (parent == QLatin1String("passes")) {
            parts << Texts::tr("проход %1").arg(i);
        } else if (parent == QLatin1String("samples")) {
            parts << Texts::tr("строка %1").arg(i);
        } else if (parent == QLatin1String("boxes")) {
            parts << Texts::tr("окно %1").arg(i);
        } else {
            addField(QStringLiteral("[%1]").arg(i));
        }
        parent.clear();
    }
    if (!field.isEmpty()) {
        parts << field;
    }
    return parts.join(QStringLiteral(", "));
}

// The first mismatch found. `place` is a copy of the path taken at that moment, and both texts are
// already in the form the message shows.
struct Difference {
    Place place;
    QString protocol;  // the value as the protocol has it; "нет" for none
    QString run;
};

// A missing value and a JSON null read differently: the first is "нет", the second "null".
QString Shown(const std::optional<QJsonValue>& v) {
    return v ? ShownText(QString::fromUtf8(JsonText(*v))) : Texts::tr("нет");
}

// The first value that differs between the protocol's `p` and the run's `r`.
std::optional<Difference> Compare(const std::optional<QJsonValue>& p,
                                  const std::optional<QJsonValue>& r, Place& place, bool worded) {
    // `place` is one path shared by the whole recursion: a step is pushed before descending and
    // popped when nothing differed. On a difference the function returns without popping, so the
    // caller's `place` is left pointing at it and needs clearing before another use.
    const auto differ = [&] { return Difference{place, Shown(p), Shown(r)}; };
    // Comes before the test for worded keys, so such a key present on one side alone is still a
    // difference. Both sides are not missing at once, since keys and indices come from the union
    // of the two.
    if (!p || !r) {
        return differ();
    }
    if (p->isObject() && r->isObject()) {
        const QJsonObject po = p->toObject();
        const QJsonObject ro = r->toObject();
        // The run's keys plus those that just the protocol has, so that a key added to the
        // protocol is found as well as one removed from it.
        QStringList keys = ro.keys();
        for (const QString& key : po.keys()) {
            if (!ro.contains(key)) {
                keys << key;
            }
        }
        // In the order the report writes them: the settings, the samples, then the rest.
        const auto rank = [](const QString& key) {
            return key == QLatin1String("settings")  ? 0
                   : key == QLatin1String("passes")  ? 1
                   : key == QLatin1String("samples") ? 2
                                                     : 3;
        };
        // Sorts by rank, then by name: ending, passes, settings, theory become settings, passes,
        // ending, theory. A changed setting usually changes samples too, and this order reports
        // the cause before its effects.
        std::sort(keys.begin(), keys.end(), [&](const QString& a, const QString& b) {
            return std::pair(rank(a), a) < std::pair(rank(b), b);
        });
        for (const QString& key : keys) {
            // An empty place means the root. A key of the same name deeper in the document is
            // compared like the rest.
            if (place.empty() && Among(key, kHeadKeys)) {
                continue;
            }
            place.emplace_back(key);
            const auto value = [&key](const QJsonObject& o) -> std::optional<QJsonValue> {
                return o.contains(key) ? std::optional(o.value(key)) : std::nullopt;
            };
            // The worded flag is decided anew for each key of an object, while the elements of an
            // array inherit it from the array's key.
            if (auto d = Compare(value(po), value(ro), place, Among(key, kWordedKeys))) {
                return d;
            }
            place.pop_back();
        }
        return std::nullopt;
    }
    if (p->isArray() && r->isArray()) {
        const QJsonArray pa = p->toArray();
        const QJsonArray ra = r->toArray();
        // Runs to the longer length, so added and missing rows both show. With 3 rows against 5,
        // the first difference is at index 3 if the common rows agree, and the shorter side reads
        // "нет".
        const qsizetype n = std::max(pa.size(), ra.size());
        for (qsizetype i = 0; i < n; ++i) {
            place.emplace_back(i);
            const auto at = [i](const QJsonArray& a) -> std::optional<QJsonValue> {
                return i < a.size() ? std::optional(a[i]) : std::nullopt;
            };
            if (auto d = Compare(at(pa), at(ra), place, worded)) {
                return d;
            }
            place.pop_back();
        }
        return std::nullopt;
    }
    // Same type is enough here. A text against null falls through to the test below and counts as
    // a difference, which is how a fault present on one side alone is noticed.
    if (worded && p->type() == r->type()) {
        return std::nullopt;  // a text in the report's words: its language is the protocol's
    }
    // Numbers must be equal with no tolerance, which works because the reports write texts that
    // read back to the same double. Two spellings of one double pass here; CheckProtocol() looks
    // for those with RewrittenNumber().
    if (p->type() != r->type() || *p != *r) {
        return differ();
    }
    return std::nullopt;
}

// Whether `json` ends inside a string or with an object or array still open:
// a text cut short, rather than one that is no JSON.
bool EndsOpen(const QByteArray& json) {
    // Counts brackets outside strings, without checking that their kinds match. {"a": [1 ends at
    // depth 2 and {"a": "x inside a string, so both are open; a surplus closing bracket makes the
    // depth negative and counts as not open.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return inString || depth > 0;
}

// The first number in `json` written otherwise than the program writes that
// number (its shortest text): a digit changed where the value stays the same
// double, or a zero added. Its text and the program's, with the line of the
// file it stands on.
struct Rewritten {
    QByteArray given;
    QByteArray written;
    int line = 1;
};
// Expects text that ReadJson() has accepted, so a digit or minus outside a string belongs to a
// number. For 0.50 the value is 0.5, whose shortest text is 0.5, so the two spellings are
// returned. It covers the whole text, including the head keys that Compare() skips.
std::optional<Rewritten> RewrittenNumber(const QByteArray& json) {
    bool inString = false;
    bool escaped = false;
    int line = 1;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '\n') {
            ++line;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            escaped = false;
            continue;
        }
        // true, false and null contain no such character, so they are stepped over one letter at a
        // time.
        if (c != '-' && (c < '0' || c > '9')) {
            continue;
        }
        qsizetype end = i;
        // Takes signs and exponent along, so that 1e-5 is one number and its -5 is not read as a
        // second one.
        while (end < json.size() && (QByteArrayView("0123456789+-.eE").contains(json[end]))) {
            ++end;
        }
        const QByteArray given = json.mid(i, end - i);
        const QByteArray written = ShortestText(given.toDouble()).toLatin1();
        if (given != written) {
            return Rewritten{given, written, line};
        }
        // Steps back to the number's last character because the loop adds one; the character after
        // it may be a line end, which has to be counted.
        i = end - 1;
    }
    return std::nullopt;
}

// Starts from a fresh result: a refusal carries its outcome and line, and whatever CheckProtocol()
// had filled in before is not passed on.
ProtocolCheck Refused(const QString& line) {
    ProtocolCheck check;
    check.outcome = ProtocolCheck::Outcome::Refused;
    check.line = line;
    return check;
}

// "%n проходов" in the installed language's form for the number.
QString PassCount(int passes) {
    // Passing the count makes translate() replace %n and pick the plural form of the installed
    // translation, where there is one.
    return QCoreApplication::translate("ProtocolCheck", "%n проход(ов)", nullptr, passes);
}

}  // namespace

// Names just what departs from the starting point, the variant's settings or the defaults. Variant
// 7 with nothing changed and the student Анна К gives: extremum --check-code --variant=7
// --student="Анна К".
QString CheckCodeCommand(const RunSettings& settings) {
    QStringList words{QStringLiteral("extremum"), QStringLiteral("--check-code")};
    if (settings.variant != 0) {
        words << QStringLiteral("--variant=%1").arg(settings.variant);
    }
    // Variant 0 means none. With a variant, the settings it implies must not be listed as changes,
    // so the comparison is made against the variant instead.
    const std::vector<const SettingRow*> changed =
        settings.variant != 0 ? ChangedAfterVariant(settings) : ChangedSettingRows(settings);
    for (const auto& [name, value] : DescribeSettings(settings)) {
        const bool differs = std::any_of(changed.begin(), changed.end(), [&](const SettingRow* r) {
            return name == QLatin1String(r->name);
        });
        // The variant already stands at the front of the command, and the names follow in the loop
        // below, so both are kept out here.
        if (differs && !ChangesNoNumber(name) && name != QLatin1String("variant")) {
            words << QStringLiteral("--") + name + u'=' + value;
        }
    }
    for (const auto& [name, value] : {std::pair(QStringLiteral("student"), settings.student),
                                      std::pair(QStringLiteral("group"), settings.group)}) {
        if (!value.isEmpty()) {
            words << QStringLiteral("--") + name + u'=' + ShellWord(value);
        }
    }
    return words.join(u' ');
}

ReportDocument RunProtocolDocument(const RunRecord& run, const ReportHeader& header,
                                   const QList<ReportPicture>& pictures) {
    ReportDocument document = RunReportDocument(run, header, pictures);
    // Without lab work the document gets no check code, command or data here and remains a plain
    // report.
    if (!IsLabWork(run.settings)) {
        return document;
    }
    for (const auto& [label, text] :
         {std::pair(CheckCodeLabel(), CheckCode(run)),
          std::pair(CheckCommandLabel(), CheckCodeCommand(run.settings))}) {
        ReportBlock line;
        line.kind = ReportBlock::Kind::Paragraph;
        line.label = label;
        line.text = text;
        document.blocks.append(line);
    }
    WriteJsonReport(
        run, [&document](QByteArrayView bytes) { document.data.append(bytes); }, header);
    // Must follow WriteJsonReport(), since the pictures go in before the closing brace it wrote.
    // The digest comes from the run without `header`, so the date and version do not affect it.
    AppendPictures(document.data, RunDigest(run), pictures);
    return document;
}

ReportDocument PerturbationProtocolDocument(const PerturbationRecord& record,
                                            const ReportHeader& header,
                                            const QList<ReportPicture>& pictures) {
    ReportDocument document = PerturbationReportDocument(record, header, pictures);
    if (!IsLabWork(record.settings)) {
        return document;
    }
    // The head after the first page's lines, the last of which is the date.
    DocumentBuilder head;
    ProtocolHead(head, record.settings);
    const ReportDocument headDocument = head.Done(document.title);
    // Finds the block that carries the date, so that the protocol's head can be put right behind
    // it.
    qsizetype at = 0;
    while (at < document.blocks.size() && document.blocks[at].label != DateTitle()) {
        ++at;
    }
    for (qsizetype i = 0; i < headDocument.blocks.size(); ++i) {
        // Adding `i` keeps the head's own order: its first block lands directly after the date,
        // the second behind the first.
        document.blocks.insert(at + 1 + i, headDocument.blocks[i]);
    }
    // The sink writes the head of the JSON as soon as it is made, and the replay then adds the
    // samples and the ending from the finished record, with no second run. AppendPictures() has to
    // wait for that ending.
    PerturbationJsonSink sink(
        record.settings, [&document](QByteArrayView bytes) { document.data.append(bytes); },
        header);
    ReplayPerturbation(record, sink);
    AppendPictures(document.data, PerturbationDigest(record), pictures);
    return document;
}

QString CheckCodeLabel() {
    return Texts::tr("Код проверки:");
}

QString CheckCommandLabel() {
    return Texts::tr("Код печатает команда:");
}

QByteArray RunDigest(const RunRecord& record) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The settings a number of the run depends on, and who ran it: two
    // students' runs of one variant never share a code.
    const QJsonObject reported = ReportedSettingsToJson(record.settings);
    // Settings that do not change this method's numbers, and names without a row, are left out, so
    // a change in presentation alone keeps the code.
    QJsonObject settings;
    for (auto it = reported.begin(); it != reported.end(); ++it) {
        const SettingRow* row = FindSetting(it.key());
        if (row != nullptr && ChangesRunNumbers(*row, record.settings.method)) {
            settings.insert(it.key(), it.value());
        }
    }
    HashNumbers(hash, "settings", settings);
    hash.addData(QByteArrayLiteral("variant=") + QByteArray::number(record.settings.variant) +
                 '\n');
    // Hashed even when empty, so the sum has the same number of lines whoever ran it.
    for (const QString& who : {record.settings.student, record.settings.group}) {
        QByteArray text;
        AppendJsonString(text, who);
        hash.addData(QByteArrayLiteral("who=") + text + '\n');
    }
    QByteArray json;
    // Written without a header, so the date, version and program stay out. Reading the text back
    // gives the hash the same values that a check of the protocol would see.
    WriteJsonReport(record, [&json](QByteArrayView bytes) { json.append(bytes); });
    const QJsonObject run = ReadJson(json).value.value_or(QJsonValue()).toObject();
    // HashNumbers() records just that an ending has a text, so the language of the report does not
    // change the code.
    for (const char* key : {"passes", "ending", "stopped"}) {
        HashNumbers(hash, key, run.value(QLatin1String(key)));
    }
    return hash.result();
}

QString CheckCode(const RunRecord& record) {
    const QByteArray sum = RunDigest(record);
    // Thirty-two symbols, one for each value of five bits. I, L, O and U are absent, which avoids
    // mix-ups when the code is copied by hand.
    static constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    quint64 bits = 0;
    // Five bytes make 40 bits, enough for eight symbols of five bits; the first byte ends up
    // highest. The cast matters because char may be signed, and a negative value would overwrite
    // the bits gathered so far.
    for (int i = 0; i < 5; ++i) {
        bits = (bits << 8) | static_cast<quint8>(sum[i]);
    }
    QString code;
    for (int i = 7; i >= 0; --i) {
        // Goes from the highest five bits down. If the first byte is 0x50, binary 01010000, its
        // top five bits are 10 and the code starts with A. The hyphen after the fourth symbol
        // gives the form XXXX-XXXX.
        code += QLatin1Char(kDigits[(bits >> (5 * i)) & 0x1f]);
        if (i == 4) {
            code += u'-';
        }
    }
    return code;
}

std::optional<QByteArray> ProtocolJsonInHtml(const QByteArray& html) {
    const QByteArray open = QByteArrayLiteral("<script type=\"application/json\" id=\"") +
                            kProtocolDataId + QByteArrayLiteral("\">");
    // The opening tag is matched byte for byte, attribute order and quotes included, and the first
    // match is taken. A page without it gives no value, which differs from a tag with nothing
    // inside.
    const qsizetype start = html.indexOf(open);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype from = start + open.size();
    const qsizetype end = html.indexOf("</script>", from);
    if (end < 0) {
        return html.mid(from);  // cut short: the JSON says where
    }
    return html.mid(from, end - from);
}

namespace {

// The counterpart of Refused() for a check that failed. The other fields keep their defaults, so a
// caller that knows the names and figures has to copy them in.
ProtocolCheck NotConfirmed(const QString& said) {
    ProtocolCheck check;
    check.outcome = ProtocolCheck::Outcome::Differs;
    check.line = Texts::tr("Протокол не подтверждён: %1").arg(said);
    return check;
}

// The pictures a protocol's data lists: caption, size, place and digest.
struct DataPicture {
    // The image bytes in `picture` stay empty, as the data list none; `sha256` is the hexadecimal
    // text from the data.
    ReportPicture picture;
    QByteArray sha256;
};

QList<DataPicture> PicturesOfData(const QJsonObject& protocol) {
    // Keeps the order of the list, because picture blocks refer to entries by index. A missing
    // field becomes empty, 0 or false, and a missing list gives no pictures.
    QList<DataPicture> pictures;
    for (const QJsonValue& v : protocol.value(QLatin1String("pictures")).toArray()) {
        const QJsonObject o = v.toObject();
        DataPicture p;
        p.picture.caption = o.value(QLatin1String("caption")).toString();
        p.picture.width = o.value(QLatin1String("width")).toInt();
        p.picture.height = o.value(QLatin1String("height")).toInt();
        p.picture.summary = o.value(QLatin1String("summary")).toBool();
        p.sha256 = o.value(QLatin1String("sha256")).toString().toLatin1();
        pictures << p;
    }
    return pictures;
}

// The header the protocol's page was made with: its date (in the time zone of
// this machine when that has the same offset then, so that the date reads as
// it was written) and the version.
ReportHeader HeaderOfData(const QJsonObject& protocol) {
    ReportHeader header;
    header.version = protocol.value(QLatin1String("version")).toString();
    const QDateTime when =
        QDateTime::fromString(protocol.value(QLatin1String("date")).toString(), Qt::ISODate);
    const QDateTime local = when.toLocalTime();
    // A date written with +03:00 becomes local time on a machine that was at +03:00 then; on one
    // at +05:00 it keeps its own offset, as otherwise the hour shown would change.
    header.when = local.offsetFromUtc() == when.offsetFromUtc() ? local : when;
    return header;
}

// The run made again, as its protocol's document and its digest.
struct Rerun {
    // A function rather than a finished document, because the header and the picture list come
    // from the protocol under check and are supplied at the comparison.
    std::function<ReportDocument(const ReportHeader&, const QList<ReportPicture>&)> document;
    QByteArray digest;
};

// What a page shows against what the page of the run made again shows, and
// each picture against its digest.
// A difference that a page or a paper shows, and how many of its texts or
// words were the same before it.
struct ShownDifference {
    QString line;
    int reached = 0;
};

std::optional<ShownDifference> PageDifferenceLine(const ShownPage& page,
                                                  const QJsonObject& protocol,
                                                  const Rerun& record) {
    // The repeated run draws no pictures, so captions and sizes are borrowed from the protocol to
    // lay out the same document.
    const QList<DataPicture> listed = PicturesOfData(protocol);
    QList<ReportPicture> pictures;
    for (const DataPicture& p : listed) {
        pictures << p.picture;
    }
    const ReportDocument document = record.document(HeaderOfData(protocol), pictures);
    // The images are left empty because ComparePages() is for what the page says; the images are
    // judged by digest below. Both pages pass through ReadShownPage(), so its way of reading
    // affects them equally.
    const QString rerun = ReportHtml(document, pictures, [](int) { return QString(); });
    const ShownPage again = ReadShownPage(rerun.toUtf8(), kProtocolDataId);
    if (const std::optional<PageDifference> d = ComparePages(page, again)) {
        return ShownDifference{Texts::tr("на странице: %1: в протоколе %2, при проверке %3")
                                   .arg(d->where, d->protocol, d->run),
                               d->reached};
    }
    // The page's pictures in the order its figures stand.
    const QByteArray& digest = record.digest;
    // Counts the figures in the order the page shows them, while `b.picture` is the place in the
    // list; the two need not agree.
    qsizetype shownAt = 0;
    for (const ReportBlock& b : document.blocks) {
        if (b.kind != ReportBlock::Kind::Picture) {
            continue;
        }
        const DataPicture& p = listed[b.picture];
        // Mixes the repeated run's digest with the image from the page, so the sum matches when
        // run, caption and image all belong together. A page with too few images gives empty bytes
        // here instead of an access out of range.
        const QByteArray shown =
            PictureDigest(digest, p.picture.caption, page.images.value(shownAt++));
        if (shown != p.sha256) {
            // The text has matched in full by now, so the largest value makes this outrank a text
            // difference found with the other number format. `shownAt` was already advanced, so it
            // counts from 1.
            return ShownDifference{Texts::tr("рисунок %1 «%2» нарисован не по данным этого прогона")
                                       .arg(shownAt)
                                       .arg(ShownText(p.picture.caption)),
                                   std::numeric_limits<int>::max()};
        }
    }
    return std::nullopt;
}

// The words of `text`, split at white space.
QStringList Words(const QString& text) {
    // Runs of white space count as one break, so the places where a paper wraps its lines do not
    // matter. The no-break space also splits: a number grouped with it becomes two words, on both
    // sides alike.
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!word.isEmpty()) {
                words << word;
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) {
        words << word;
    }
    return words;
}

// Every word a document shows, in order, each with where a reader finds it.
struct ShownWord {
    QString word;
    QString where;
};

std::vector<ShownWord> DocumentWords(const ReportDocument& document) {
    std::vector<ShownWord> words;
    // The headings passed last, which place the words that follow: `part` for level 2, `section`
    // for deeper levels.
    QString part;
    QString section;
    const auto add = [&](const QString& text, const QString& where) {
        for (const QString& w : Words(text)) {
            words.push_back({w, where});
        }
    };
    // Puts the current headings before the given details. With neither headings nor details the
    // place is the start of the page.
    const auto at = [&](const QStringList& more) {
        QStringList parts;
        for (const QString& p : {part, section}) {
            if (!p.isEmpty()) {
                parts << p;
            }
        }
        parts << more;
        return parts.isEmpty() ? Texts::tr("начало страницы") : parts.join(QStringLiteral(", "));
    };
    for (const ReportBlock& b : document.blocks) {
        switch (b.kind) {
            case ReportBlock::Kind::Heading:
                add(b.text, at({Texts::tr("заголовок «%1»").arg(b.text)}));
                // A level 2 heading opens a new part and ends the section; a level 1 heading ends
                // both. Otherwise words under a new part would be placed in the old section.
                if (b.level <= 2) {
                    part = b.level == 2 ? b.text : QString();
                    section.clear();
                } else {
                    section = b.text;
                }
                break;
            case ReportBlock::Kind::Paragraph: {
                const QString where =
                    at({Texts::tr("абзац «%1»")
                            .arg(b.label.isEmpty() ? Texts::tr("без подписи") : b.label)});
                // Label, text and bracketed note must be added in the order they run on paper,
                // since PaperDifferenceLine() compares word by word and one word out of place
                // shifts the rest.
                add(b.label, where);
                add(b.text, where);
                if (!b.note.isEmpty()) {
                    add(u'(' + b.note + u')', where);
                }
                break;
            }
            case ReportBlock::Kind::Table: {
                for (qsizetype c = 0; c < b.table.header.size(); ++c) {
                    add(b.table.header[c], at({Texts::tr("заголовок таблицы")}));
                }
                for (qsizetype r = 0; r < b.table.rows.size(); ++r) {
                    for (qsizetype c = 0; c < b.table.rows[r].size(); ++c) {
                        // value() gives an empty name for a cell beyond the header. Such a column,
                        // like an untitled one, goes by its number: the third is "столбец 3".
                        const QString column = b.table.header.value(c);
                        add(b.table.rows[r][c],
                            at({Texts::tr("строка %1").arg(r + 1),
                                Texts::tr("столбец %1")
                                    .arg(column.isEmpty() ? QString::number(c + 1) : column)}));
                    }
                }
                break;
            }
            case ReportBlock::Kind::Picture:
                add(b.text, at({Texts::tr("подпись рисунка «%1»").arg(b.text)}));
                break;
            case ReportBlock::Kind::Lines:
                break;
        }
    }
    return words;
}

// What a PDF's pages show against the words of the run's document made again:
// the pages' footers aside, word by word in order.
std::optional<ShownDifference> PaperDifferenceLine(const PdfText& paper,
                                                   const QJsonObject& protocol,
                                                   const Rerun& record) {
    QList<ReportPicture> pictures;
    for (const DataPicture& p : PicturesOfData(protocol)) {
        pictures << p.picture;
    }
    const std::vector<ShownWord> run =
        DocumentWords(record.document(HeaderOfData(protocol), pictures));
    QStringList shown;
    const qsizetype pages = paper.pages.size();
    for (qsizetype i = 0; i < pages; ++i) {
        QString text = paper.pages[i];
        // The footer is built for this page and the total, and its last occurrence removed, so the
        // same words earlier in the body stay. Where it is not found, nothing is removed and the
        // page's words are all compared.
        const QString footer = PageFooter(QString::number(i + 1), QString::number(pages));
        const qsizetype at = text.lastIndexOf(footer);
        if (at >= 0) {
            text.remove(at, footer.size());
        }
        // All pages join into one sequence of words, so it does not matter where a page breaks.
        shown << Words(text);
    }
    // Runs to the longer side, so words added after the end are found as well as words that are
    // lacking.
    const size_t n = std::max(run.size(), static_cast<size_t>(shown.size()));
    for (size_t i = 0; i < n; ++i) {
        const QString p = i < static_cast<size_t>(shown.size()) ? shown[static_cast<qsizetype>(i)]
                                                                : Texts::tr("нет");
        // The words before index `i` were all equal, so the index is also the count of matching
        // words that CheckProtocol() ranks by.
        const int reached = static_cast<int>(i);
        if (i >= run.size()) {
            return ShownDifference{
                Texts::tr("на бумаге после конца протокола: в протоколе «%1», при проверке нет")
                    .arg(ShownText(p)),
                reached};
        }
        if (p != run[i].word) {
            return ShownDifference{Texts::tr("на бумаге: %1: в протоколе «%2», при проверке «%3»")
                                       .arg(run[i].where, ShownText(p), run[i].word),
                                   reached};
        }
    }
    return std::nullopt;
}

}  // namespace

QByteArray PictureDigest(const QByteArray& runDigest, const QString& caption,
                         const QByteArray& png) {
    // The order and the line end after the caption are part of the format: changing either would
    // make the pictures of existing protocols fail. The run's digest goes in as raw bytes, the
    // result comes out as hexadecimal text.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(runDigest);
    hash.addData(caption.toUtf8() + '\n');
    hash.addData(png);
    return hash.result().toHex();
}

// Goes from cheap tests to costly ones: container, JSON, structure, settings, then the repeated
// run, its data and lastly what a page or paper shows. `version` affects the note added to the
// line, not the outcome.
ProtocolCheck CheckProtocol(const QByteArray& bytes, const QString& version) {
    QByteArray json = bytes;
    const QByteArray start = bytes.left(512).trimmed();
    const bool pdf = bytes.startsWith("%PDF-");
    // Whatever is neither a PDF nor starts with a brace is tried as HTML, and ReadShownPage()
    // decides whether it is a page. The byte order mark needs its own test because trimmed() does
    // not remove it.
    const bool html = !pdf && !start.startsWith('{') && !start.startsWith("\xef\xbb\xbf{");
    ShownPage page;
    PdfText paper;
    if (pdf) {
        paper = ReadPdfText(bytes);
        if (!paper.error.isEmpty()) {
            return Refused(Texts::tr("это не протокол: PDF не читается (%1)").arg(paper.error));
        }
        if (paper.data.isEmpty()) {
            return Refused(
                Texts::tr("PDF не несёт данных протокола: это отчёт, а не протокол "
                          "(без варианта, студента и группы)"));
        }
        json = paper.data;
    } else if (html) {
        page = ReadShownPage(bytes, kProtocolDataId);
        if (!page.data) {
            return Refused(page.html
                               ? Texts::tr("страница не несёт данных протокола: это отчёт, "
                                           "а не протокол (без варианта, студента и группы)")
                               : Texts::tr("это не протокол: ни JSON прогона, ни страница HTML "
                                           "протокола"));
        }
        // Tested once the page is known to carry data: foreign content on a protocol's page is a
        // failed check, while a page without data is merely not a protocol.
        if (!page.refusal.isEmpty()) {
            return NotConfirmed(
                Texts::tr("на странице есть то, чего программа не пишет: %1").arg(page.refusal));
        }
        json = *page.data;
    }
    const JsonRead read = ReadJson(json);
    // A QJsonObject holds one value per key, so the comparison would see one of the two and miss
    // the other. This has to be caught in the text.
    if (!read.repeatedKey.isEmpty()) {
        return NotConfirmed(Texts::tr("в данных ключ «%1» записан дважды (символ %2)")
                                .arg(ShownText(read.repeatedKey))
                                .arg(read.offset));
    }
    if (!read.value) {
        // Tells a file cut short, which can be sent again whole, from one that was no JSON to
        // begin with. Either the reader or EndsOpen() may recognise the cut.
        return Refused(read.cutShort || EndsOpen(json)
                           ? Texts::tr("протокол обрывается: его данные не дописаны до конца")
                           : Texts::tr("это не протокол: данные не читаются как JSON (%1, "
                                       "символ %2)")
                                 .arg(read.error)
                                 .arg(read.offset));
    }
    const QJsonObject protocol = read.value->toObject();
    // Chooses which list of rows is expected: "samples" for this method, "passes" for a protocol
    // with another method or none named.
    const bool perturbation =
        protocol.value(QLatin1String("method")).toString() == QLatin1String("perturbation");
    // toObject() yields an empty object for other kinds of value, so the lookups above could be
    // made before this test of the root.
    if (!read.value->isObject() || !protocol.value(QLatin1String("settings")).isObject() ||
        !protocol.value(QLatin1String(perturbation ? "samples" : "passes")).isArray()) {
        return Refused(Texts::tr("это не протокол: нет настроек и проходов прогона"));
    }
    ProtocolCheck check;
    check.version = protocol.value(QLatin1String("version")).toString();
    if (protocol.value(QLatin1String("stopped")).toBool()) {
        return Refused(
            Texts::tr("протокол прогона, остановленного до срока, не проверяется: "
                      "его не повторить"));
    }
    RunSettings settings;
    // Set before ApplySettingsJson(), which lays the protocol's own settings over these starting
    // values.
    settings.messages = kRunMessagesDefault;
    const QJsonObject given = protocol.value(QLatin1String("settings")).toObject();
    QString refused =
        ApplySettingsJson(settings, QJsonDocument(given).toJson(QJsonDocument::Compact));
    // The settings come from the file and are about to be run, so the size of the run is tested
    // first, once the settings themselves have been accepted.
    if (refused.isEmpty()) {
        refused = CheckRunSize(settings);
    }
    if (!refused.isEmpty()) {
        return Refused(Texts::tr("настройки протокола: %1").arg(refused));
    }
    // Filled in before the first result that returns `check` itself, so that such results say
    // whose protocol it is.
    check.student = settings.student;
    check.group = settings.group;
    check.variant = settings.variant;
    if (settings.variant != 0) {
        // A variant's own settings, or the changes the protocol owns up to:
        // an edited variant number over another variant's plant shows here.
        QStringList changed;
        for (const SettingRow* row : ChangedAfterVariant(settings)) {
            changed << QLatin1String(row->name);
        }
        QStringList recorded;
        for (const QJsonValue& name :
             protocol.value(QLatin1String("changed-after-variant")).toArray()) {
            recorded << name.toString();
        }
        // The order of the names counts too. If a protocol's variant is edited from 3 to 4 over
        // the plant of 3, `changed` lists the plant's settings while `recorded` is empty, and the
        // check ends here without a run.
        if (changed != recorded) {
            check.outcome = ProtocolCheck::Outcome::Differs;
            check.line =
                Texts::tr(
                    "Протокол не подтверждён: настройки не те, что у варианта "
                    "%1: изменено после варианта в протоколе %2, при проверке %3")
                    .arg(settings.variant)
                    .arg(recorded.isEmpty() ? Texts::tr("нет") : ShownText(recorded.join(u',')),
                         changed.isEmpty() ? Texts::tr("нет") : changed.join(u','));
            return check;
        }
    }
    // Taken from the protocol before the run is repeated: cells are compared as texts, so "0,5"
    // against "0.5" would count as a difference.
    const NumberFormat format = FormatOfProtocol(protocol);
    std::optional<RunRecord> record;
    std::optional<PerturbationRecord> perturbationRecord;
    const QByteArray rerun = RunJson(settings, format, check.passes, record, perturbationRecord);
    const QJsonObject run = ReadJson(rerun).value.value_or(QJsonValue()).toObject();
    // Taken over the repeated run's rows alone, not the protocol's text, so neither the settings
    // object nor the head enters it.
    check.data = QCryptographicHash::hash(
        QJsonDocument(run.value(QLatin1String(perturbation ? "samples" : "passes")).toArray())
            .toJson(QJsonDocument::Compact),
        QCryptographicHash::Sha256);
    Place place;
    const std::optional<Difference> difference =
        Compare(QJsonValue(protocol), QJsonValue(run), place, false);
    const bool otherVersion = !check.version.isEmpty() && check.version != version;
    // Looked for when the values all agree. It reads the original text, because parsing has
    // already lost how the numbers were spelt.
    const std::optional<Rewritten> rewritten = difference ? std::nullopt : RewrittenNumber(json);
    // Added to confirmed and unconfirmed results alike: with another version the cause of a
    // difference may lie in the program instead of the file. A protocol that states no version
    // gets no note.
    const QString versionNote =
        otherVersion ? u' ' + Texts::tr("(протокол сделан версией %1 программы, это версия %2)")
                                  .arg(ShownText(check.version), version)
                     : QString();
    if (difference || rewritten) {
        check.outcome = ProtocolCheck::Outcome::Differs;
        check.line = difference
                         ? Texts::tr("Протокол не подтверждён: %1: в протоколе %2, при проверке %3")
                               .arg(Said(difference->place), difference->protocol, difference->run)
                         : Texts::tr(
                               "Протокол не подтверждён: строка %1 данных: в протоколе %2, а "
                               "программа пишет это число как %3")
                               .arg(rewritten->line)
                               .arg(ShownText(QString::fromLatin1(rewritten->given)),
                                    QString::fromLatin1(rewritten->written));
        check.line += versionNote;
        return check;
    }
    // What a page or a paper shows besides carrying its data: the run's too.
    std::optional<QString> shown;
    if (html || pdf) {
        // A search-signal run's texts take the separator the page shows: both are tried.
        std::vector<Rerun> reruns;
        if (record) {
            // Refers to `record` without copying it, which holds because `record` outlives
            // `reruns` in this function.
            reruns.push_back({[&](const ReportHeader& header, const QList<ReportPicture>& p) {
                                  return RunProtocolDocument(*record, header, p);
                              },
                              RunDigest(*record)});
        } else if (perturbationRecord) {
            // This method's samples are plain numbers in the JSON, so the data do not reveal the
            // separator. The run is made once with a point and comma grouping, once with a comma
            // and the no-break space.
            for (const NumberFormat f :
                 {NumberFormat{u'.', u','}, NumberFormat{u',', QChar(0xa0)}}) {
                PerturbationSink silent;
                const PerturbationRecord shownAs = RunPerturbation(settings, silent, f);
                reruns.push_back(
                    {[shownAs](const ReportHeader& header, const QList<ReportPicture>& p) {
                         // Captures by value: `shownAs` ends with each turn of the loop, while the
                         // function is called later.
                         return PerturbationProtocolDocument(shownAs, header, p);
                     },
                     PerturbationDigest(shownAs)});
            }
        }
        // Of the runs made again, the one the page follows furthest names the difference.
        std::optional<ShownDifference> furthest;
        for (const Rerun& again : reruns) {
            const std::optional<ShownDifference> d =
                html ? PageDifferenceLine(page, protocol, again)
                     : PaperDifferenceLine(paper, protocol, again);
            // One repeated run that matches in full is enough, so the difference found with the
            // other format is dropped.
            if (!d) {
                furthest.reset();
                break;
            }
            // The wrong separator tends to fail at the first fraction, the right one at the real
            // change. With 12 and 340 matching words, the second is reported; on a tie the earlier
            // one stays.
            if (!furthest || d->reached > furthest->reached) {
                furthest = d;
            }
        }
        if (furthest) {
            shown = furthest->line;
        }
    }
    if (shown) {
        // NotConfirmed() starts afresh, so what is known about the protocol has to be carried over
        // field by field; a new field in the result would need a line here as well.
        ProtocolCheck differs = NotConfirmed(*shown + versionNote);
        differs.version = check.version;
        differs.student = check.student;
        differs.group = check.group;
        differs.variant = check.variant;
        differs.passes = check.passes;
        differs.data = check.data;
        return differs;
    }
    check.outcome = ProtocolCheck::Outcome::Confirmed;
    // States how much the confirmation covers: for a bare JSON file just the data were compared.
    check.parts = html  ? Texts::tr("страница и данные")
                  : pdf ? Texts::tr("бумага и данные")
                        : Texts::tr("данные");
    QStringList said;
    const int variant = given.value(QLatin1String("variant")).toInt();
    if (variant > 0) {
        // Computed again for the message. The variant test above has already required this list to
        // equal the one the protocol records.
        QStringList changed;
        for (const SettingRow* row : ChangedAfterVariant(settings)) {
            changed << QLatin1String(row->name);
        }
        said << (changed.isEmpty() ? Texts::tr("вариант %1").arg(variant)
                                   : Texts::tr("вариант %1 (изменено после варианта: %2)")
                                         .arg(variant)
                                         .arg(changed.join(QStringLiteral(", "))));
    }
    for (const char* who : {"student", "group"}) {
        const QString text = given.value(QLatin1String(who)).toString();
        if (!text.isEmpty()) {
            said << ShownText(text);
        }
    }
    // The other method has no passes and RunJson() sets the count to 0, which would read as a run
    // that did nothing.
    if (!perturbation) {
        said << PassCount(check.passes);
    }
    check.line = Texts::tr("Протокол подтверждён");
    if (!said.isEmpty()) {
        check.line += QStringLiteral(": ") + said.join(QStringLiteral(", "));
    }
    check.line += versionNote;
    return check;
}
