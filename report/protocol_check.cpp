#include "report/protocol_check.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <variant>
#include <vector>

#include "core/fit/sample_table.h"
#include "core/lab/variant.h"
#include "core/number_text.h"
#include "core/perturbation/perturbation_run.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/shown_text.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/perturbation_report.h"
#include "report/report_bytes.h"

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ProtocolCheck)
};

// The keys of a protocol's head: who made it, when and with what; no number
// of the run.
const char* const kHeadKeys[] = {"program", "version",  "date", "finished", "student",
                                 "group",   "language", "head", "protocol"};

// Keys whose text is worded in the report's language: only whether there is
// one is the run's.
const char* const kWordedKeys[] = {"verdict", "text", "ending", "error", "determinant_error"};

bool Among(const QString& key, std::span<const char* const> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const char* k) { return key == QLatin1String(k); });
}

// The settings that change no number of a run, left out of its check code.
bool ChangesNoNumber(const QString& name) {
    if (name == QLatin1String("student") || name == QLatin1String("group")) {
        return true;
    }
    const SettingRow* row = FindSetting(name);
    return row != nullptr && (row->presentation || row->kind == SettingKind::Switch);
}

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
        out += "{…}";
    } else {
        AppendJsonScalar(out, v);
    }
    return out;
}

// Every number, switch and null under `v`, with its place, in the document's
// order; texts, which the language and the decimal separator word, left out.
void HashNumbers(QCryptographicHash& hash, const QByteArray& place, const QJsonValue& v) {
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
        hash.addData(place + "=text\n");
    } else {
        hash.addData(place + '=' + JsonText(v) + '\n');
    }
}

// The run's JSON, in `format`, with the run made again.
QByteArray RunJson(const RunSettings& settings, const NumberFormat& format, int& passes,
                   std::optional<RunRecord>& record) {
    QByteArray json;
    const ReportWriter write = [&json](QByteArrayView bytes) { json.append(bytes); };
    if (settings.method == SearchMethod::Perturbation) {
        PerturbationJsonSink sink(settings, write);
        RunPerturbation(settings, sink, format);
        passes = 0;
        return json;
    }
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
    QStringList parts;
    QString field;
    auto addField = [&](const QString& part) {
        field += field.isEmpty() || part.startsWith(u'[') ? part : u'.' + part;
    };
    QString parent;
    for (const auto& step : place) {
        if (const auto* key = std::get_if<QString>(&step)) {
            if (parent.isEmpty() && *key == QLatin1String("settings")) {
                parts << Texts::tr("настройки");
            } else if (*key != QLatin1String("passes") && *key != QLatin1String("samples") &&
                       *key != QLatin1String("boxes") && *key != QLatin1String("cells")) {
                addField(*key);
            }
            parent = *key;
            continue;
        }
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

struct Difference {
    Place place;
    QString protocol;  // the value as the protocol has it; "нет" for none
    QString run;
};

QString Shown(const std::optional<QJsonValue>& v) {
    return v ? ShownText(QString::fromUtf8(JsonText(*v))) : Texts::tr("нет");
}

// The first value that differs between the protocol's `p` and the run's `r`.
std::optional<Difference> Compare(const std::optional<QJsonValue>& p,
                                  const std::optional<QJsonValue>& r, Place& place, bool worded) {
    const auto differ = [&] { return Difference{place, Shown(p), Shown(r)}; };
    if (!p || !r) {
        return differ();
    }
    if (p->isObject() && r->isObject()) {
        const QJsonObject po = p->toObject();
        const QJsonObject ro = r->toObject();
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
        std::sort(keys.begin(), keys.end(), [&](const QString& a, const QString& b) {
            return std::pair(rank(a), a) < std::pair(rank(b), b);
        });
        for (const QString& key : keys) {
            if (place.empty() && Among(key, kHeadKeys)) {
                continue;
            }
            place.emplace_back(key);
            const auto value = [&key](const QJsonObject& o) -> std::optional<QJsonValue> {
                return o.contains(key) ? std::optional(o.value(key)) : std::nullopt;
            };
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
    if (worded && p->type() == r->type()) {
        return std::nullopt;  // a text in the report's words: its language is the protocol's
    }
    if (p->type() != r->type() || *p != *r) {
        return differ();
    }
    return std::nullopt;
}

// Whether `json` ends inside a string or with an object or array still open:
// a text cut short, rather than one that is no JSON.
bool EndsOpen(const QByteArray& json) {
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
        if (c != '-' && (c < '0' || c > '9')) {
            continue;
        }
        qsizetype end = i;
        while (end < json.size() && (QByteArrayView("0123456789+-.eE").contains(json[end]))) {
            ++end;
        }
        const QByteArray given = json.mid(i, end - i);
        const QByteArray written = ShortestText(given.toDouble()).toLatin1();
        if (given != written) {
            return Rewritten{given, written, line};
        }
        i = end - 1;
    }
    return std::nullopt;
}

// The texts of a page's table cells that hold a number (a digit and no
// letter), in order: the numbers the page shows, in any language.
QStringList NumberCells(const QString& html) {
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList cells;
    for (const QRegularExpressionMatch& m : cell.globalMatch(html)) {
        QString text = m.captured(1);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const bool digit =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        const bool letter = std::any_of(text.begin(), text.end(),
                                        [](QChar c) { return c.isLetter() && c != u'E'; });
        if (digit && !letter) {
            cells << text;
        }
    }
    return cells;
}

// The first number the page shows otherwise than the page of the run made
// again would: its place is the cell's number among the page's numbers.
std::optional<Difference> ShownDifference(const QByteArray& page, const RunRecord& record) {
    const QStringList shown = NumberCells(QString::fromUtf8(page));
    const QStringList run = NumberCells(
        ReportHtml(RunProtocolDocument(record, {}, {}), {}, [](int) { return QString(); }));
    const qsizetype n = std::max(shown.size(), run.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString p = i < shown.size() ? shown[i] : Texts::tr("нет");
        const QString r = i < run.size() ? run[i] : Texts::tr("нет");
        if (p != r) {
            return Difference{Place{Texts::tr("число %1").arg(i + 1)}, ShownText(p), r};
        }
    }
    return std::nullopt;
}

ProtocolCheck Refused(const QString& line) {
    ProtocolCheck check;
    check.outcome = ProtocolCheck::Outcome::Refused;
    check.line = line;
    return check;
}

// "%n проходов" in the installed language's form for the number.
QString PassCount(int passes) {
    return QCoreApplication::translate("ProtocolCheck", "%n проход(ов)", nullptr, passes);
}

}  // namespace

QString CheckCodeCommand(const RunSettings& settings) {
    QStringList words{QStringLiteral("extremum"), QStringLiteral("--check-code")};
    if (settings.variant != 0) {
        words << QStringLiteral("--variant=%1").arg(settings.variant);
    }
    const std::vector<const SettingRow*> changed =
        settings.variant != 0 ? ChangedAfterVariant(settings) : ChangedSettingRows(settings);
    for (const auto& [name, value] : DescribeSettings(settings)) {
        const bool differs = std::any_of(changed.begin(), changed.end(), [&](const SettingRow* r) {
            return name == QLatin1String(r->name);
        });
        if (differs && !ChangesNoNumber(name) && name != QLatin1String("variant")) {
            words << QStringLiteral("--") + name + u'=' + value;
        }
    }
    return words.join(u' ');
}

ReportDocument RunProtocolDocument(const RunRecord& run, const ReportHeader& header,
                                   const QList<ReportPicture>& pictures) {
    ReportDocument document = RunReportDocument(run, header, pictures);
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
    return document;
}

QString CheckCodeLabel() {
    return Texts::tr("Код проверки:");
}

QString CheckCommandLabel() {
    return Texts::tr("Код печатает команда:");
}

QString CheckCode(const RunRecord& record) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QJsonObject settings = ReportedSettingsToJson(record.settings);
    for (const QString& key : settings.keys()) {
        if (ChangesNoNumber(key)) {
            settings.remove(key);
        }
    }
    HashNumbers(hash, "settings", settings);
    QByteArray json;
    WriteJsonReport(record, [&json](QByteArrayView bytes) { json.append(bytes); });
    const QJsonObject run = QJsonDocument::fromJson(json).object();
    for (const char* key : {"passes", "ending", "stopped"}) {
        HashNumbers(hash, key, run.value(QLatin1String(key)));
    }
    const QByteArray sum = hash.result();
    static constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    quint64 bits = 0;
    for (int i = 0; i < 5; ++i) {
        bits = (bits << 8) | static_cast<quint8>(sum[i]);
    }
    QString code;
    for (int i = 7; i >= 0; --i) {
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

ProtocolCheck CheckProtocol(const QByteArray& bytes, const QString& version) {
    QByteArray json = bytes;
    const QByteArray start = bytes.left(512).trimmed();
    const bool html = !start.startsWith('{') && !start.startsWith("\xef\xbb\xbf{");
    if (html) {
        const std::optional<QByteArray> inside = ProtocolJsonInHtml(bytes);
        if (!inside) {
            return Refused(start.contains('<') && bytes.contains("</html>")
                               ? Texts::tr("страница не несёт данных протокола: это отчёт, "
                                           "а не протокол (без варианта, студента и группы)")
                               : Texts::tr("это не протокол: ни JSON прогона, ни страница HTML "
                                           "протокола"));
        }
        json = *inside;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        return Refused(EndsOpen(json)
                           ? Texts::tr("протокол обрывается: его данные не дописаны до конца")
                           : Texts::tr("это не протокол: данные не читаются как JSON (%1, "
                                       "символ %2)")
                                 .arg(error.errorString())
                                 .arg(error.offset));
    }
    if (!JsonNumbersValid(json)) {
        return Refused(
            Texts::tr("это не протокол: числа в нём записаны не так, как их "
                      "пишет программа"));
    }
    const QJsonObject protocol = document.object();
    const bool perturbation =
        protocol.value(QLatin1String("method")).toString() == QLatin1String("perturbation");
    if (!document.isObject() || !protocol.value(QLatin1String("settings")).isObject() ||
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
    settings.messages = kRunMessagesDefault;
    const QJsonObject given = protocol.value(QLatin1String("settings")).toObject();
    QString refused =
        ApplySettingsJson(settings, QJsonDocument(given).toJson(QJsonDocument::Compact));
    if (refused.isEmpty()) {
        refused = CheckRunSize(settings);
    }
    if (!refused.isEmpty()) {
        return Refused(Texts::tr("настройки протокола: %1").arg(refused));
    }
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
    const NumberFormat format = FormatOfProtocol(protocol);
    std::optional<RunRecord> record;
    const QByteArray rerun = RunJson(settings, format, check.passes, record);
    const QJsonObject run = QJsonDocument::fromJson(rerun).object();
    Place place;
    const std::optional<Difference> difference =
        Compare(QJsonValue(protocol), QJsonValue(run), place, false);
    const bool otherVersion = !check.version.isEmpty() && check.version != version;
    const std::optional<Rewritten> rewritten = difference ? std::nullopt : RewrittenNumber(json);
    // A page shows its numbers besides carrying them: what it shows is the run's too.
    const std::optional<Difference> shown = difference || rewritten || !html || !record
                                                ? std::nullopt
                                                : ShownDifference(bytes, *record);
    if (shown) {
        check.outcome = ProtocolCheck::Outcome::Differs;
        check.line = Texts::tr(
                         "Протокол не подтверждён: на странице %1: в протоколе %2, при "
                         "проверке %3")
                         .arg(Said(shown->place), shown->protocol, shown->run);
        return check;
    }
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
        if (otherVersion) {
            check.line += u' ' + Texts::tr("(протокол сделан версией %1 программы, это версия %2)")
                                     .arg(ShownText(check.version), version);
        }
        return check;
    }
    check.outcome = ProtocolCheck::Outcome::Confirmed;
    QStringList said;
    const int variant = given.value(QLatin1String("variant")).toInt();
    if (variant > 0) {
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
    if (!perturbation) {
        said << PassCount(check.passes);
    }
    check.line = Texts::tr("Протокол подтверждён");
    if (!said.isEmpty()) {
        check.line += QStringLiteral(": ") + said.join(QStringLiteral(", "));
    }
    if (otherVersion) {
        check.line += u' ' + Texts::tr("(протокол сделан версией %1 программы, это версия %2)")
                                 .arg(ShownText(check.version), version);
    }
    return check;
}
