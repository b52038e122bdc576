// A protocol's check on the report layer alone: the JSON of a run is confirmed
// by a run of its settings made again, under either decimal separator; every
// kind of edit is caught and named by its place; a file that is no protocol is
// refused in one line; the check code is the same for the same settings and
// changes with one sample; and the HTML page carries the JSON so that nothing
// in it can end its element.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "core/fit/sample_table.h"
#include "core/fit/search_run.h"
#include "core/settings.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/protocol_check.h"

namespace {

const QString kVersion = QStringLiteral("9.9.9");

RunRecord RunOf(const QList<std::pair<QString, QString>>& options = {},
                const NumberFormat& format = {}) {
    RunSettings settings;
    settings.messages = false;
    for (const auto& [name, value] : options) {
        EXPECT_EQ(ApplySetting(settings, name, value), QString()) << name.toStdString();
    }
    SampleTable table(settings.samplesPerPass, format);
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink sink;
    return RunSearch(settings, table, sink);
}

QByteArray Json(const RunRecord& record) {
    QByteArray json;
    WriteJsonReport(record, [&json](QByteArrayView bytes) { json.append(bytes); });
    return json;
}

// A run of several passes with noise, fitted in full, under a given separator.
const QList<std::pair<QString, QString>> kNoisy = {{"noise", "0.01"},         {"seed", "7"},
                                                   {"threshold", "-1000000"}, {"fraction", "0.05"},
                                                   {"samples", "8"},          {"time-limit", "30"}};

TEST(ProtocolCheck, ARunsOwnJsonIsConfirmedUnderEitherSeparator) {
    for (const NumberFormat format : {NumberFormat{u'.', u','}, NumberFormat{u',', QChar(0xa0)}}) {
        for (const auto& options : {QList<std::pair<QString, QString>>{}, kNoisy}) {
            const RunRecord run = RunOf(options, format);
            const ProtocolCheck check = CheckProtocol(Json(run), kVersion);
            EXPECT_EQ(check.outcome, ProtocolCheck::Outcome::Confirmed) << check.line.toStdString();
            EXPECT_EQ(check.passes, static_cast<int>(run.passes.size()));
            EXPECT_TRUE(check.line.startsWith(QStringLiteral("Протокол подтверждён")))
                << check.line.toStdString();
        }
    }
}

// One edit of a protocol's text: `from` replaced by `to` at its `nth` place.
struct Edit {
    const char* what;
    QByteArray from;
    QByteArray to;
    int nth;                         // 0 for the first place
    ProtocolCheck::Outcome outcome;  // what the check says of it
    QByteArray said;                 // a piece of the line that says it
};

QByteArray Edited(const QByteArray& json, const Edit& edit) {
    qsizetype at = -1;
    for (int i = 0; i <= edit.nth; ++i) {
        at = json.indexOf(edit.from, at + 1);
    }
    EXPECT_GE(at, 0) << edit.what;
    QByteArray out = json;
    return at < 0 ? out : out.replace(at, edit.from.size(), edit.to);
}

TEST(ProtocolCheck, EveryEditIsCaughtAndNamed) {
    using O = ProtocolCheck::Outcome;
    const QByteArray json = Json(RunOf(kNoisy));
    ASSERT_EQ(CheckProtocol(json, kVersion).outcome, O::Confirmed);
    // The protocol's texts as the run writes them, to find one number's place.
    const QJsonObject doc = QJsonDocument::fromJson(json).object();
    const QJsonObject pass2 = doc["passes"].toArray()[1].toObject();
    const QByteArray q3 = QJsonDocument(QJsonArray{pass2["samples"].toArray()[2].toObject()["q"]})
                              .toJson(QJsonDocument::Compact)
                              .mid(1)
                              .chopped(1);
    const QByteArray r2 =
        QJsonDocument(QJsonArray{pass2["fit"].toObject()["stats"].toObject()["r2"]})
            .toJson(QJsonDocument::Compact)
            .mid(1)
            .chopped(1);
    // One digit of a number one up (9 turned to 8): its fifth character, or its last.
    const auto bumped = [](QByteArray text, bool last = false) {
        char& digit = text[last ? text.size() - 1 : 4];
        digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
        return text;
    };
    const Edit edits[] = {
        {"one digit of one sample", "\"q\": " + q3, "\"q\": " + bumped(q3), 0, O::Differs,
         "проход 2, строка 3, q: в протоколе"},
        {"the last digit of a sample, the same double or not", "\"q\": " + q3,
         "\"q\": " + bumped(q3, true), 0, O::Differs, "в протоколе"},
        {"a zero added", "\"q\": " + q3, "\"q\": " + q3 + "0", 0, O::Differs,
         "программа пишет это число как " + q3},
        {"one statistic", "\"r2\": " + r2, "\"r2\": " + bumped(r2), 0, O::Differs,
         "проход 2, fit.stats.r2"},
        {"a cell's text", "\"x2\": \"", "\"x2\": \"1", 4, O::Differs, "проход 1, строка 5, x2"},
        {"the seed", "\"seed\": 7", "\"seed\": 8", 0, O::Differs, "проход 1, строка 1, q"},
        {"an ending made up", "\"ending\": null", "\"ending\": \"Floating point overflow.\"", 0,
         O::Differs, "ending: в протоколе"},
        {"a setting out of range", "\"probe\": 0.6", "\"probe\": 1e300", 0, O::Refused,
         "настройки протокола: --probe: a number from"},
        {"a setting of the wrong type", "\"samples\": 8", "\"samples\": \"8\"", 0, O::Refused,
         "настройки протокола: "},
        {"a stopped run", "\"ending\": null", "\"ending\": null, \"stopped\": true", 0, O::Refused,
         "остановленного"},
        {"no JSON", "\"boxes\"", "boxes", 0, O::Refused, "не читаются как JSON"},
        {"a number as JSON never writes it", "\"seed\": 7", "\"seed\": 07", 0, O::Refused,
         "это не протокол"},
        {"no passes", "\"passes\"", "\"pases\"", 0, O::Refused, "нет настроек и проходов"},
    };
    for (const Edit& edit : edits) {
        const ProtocolCheck check = CheckProtocol(Edited(json, edit), kVersion);
        EXPECT_EQ(check.outcome, edit.outcome) << edit.what << ": " << check.line.toStdString();
        EXPECT_TRUE(check.line.contains(QString::fromUtf8(edit.said)))
            << edit.what << ": " << check.line.toStdString();
        EXPECT_FALSE(check.line.startsWith(QStringLiteral("Протокол подтверждён"))) << edit.what;
    }
    // Cut anywhere, it is never confirmed and never more than one line.
    for (qsizetype size = 1; size < json.trimmed().size(); size += 97) {
        const ProtocolCheck check = CheckProtocol(json.left(size), kVersion);
        EXPECT_EQ(check.outcome, O::Refused) << size;
        EXPECT_TRUE(check.line.contains(QStringLiteral("обрывается"))) << check.line.toStdString();
        EXPECT_FALSE(check.line.contains(u'\n')) << check.line.toStdString();
    }
}

TEST(ProtocolCheck, AnotherVersionIsNamed) {
    QByteArray json = Json(RunOf());
    json.replace("{\n    \"settings\"", "{\n    \"version\": \"0.1.0\",\n    \"settings\"");
    const ProtocolCheck same = CheckProtocol(json, kVersion);
    EXPECT_EQ(same.outcome, ProtocolCheck::Outcome::Confirmed) << same.line.toStdString();
    EXPECT_TRUE(same.line.contains(QStringLiteral("версией 0.1.0 программы, это версия 9.9.9")))
        << same.line.toStdString();
    const ProtocolCheck edited =
        CheckProtocol(json.replace("\"probe\": 0.6", "\"probe\": 0.7"), kVersion);
    EXPECT_EQ(edited.outcome, ProtocolCheck::Outcome::Differs);
    EXPECT_TRUE(edited.line.contains(QStringLiteral("версией 0.1.0"))) << edited.line.toStdString();
}

TEST(CheckCode, SameForTheSameSettingsAndChangedByOneSample) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}$"));
    const RunRecord run = RunOf(kNoisy);
    const QString code = CheckCode(run);
    EXPECT_TRUE(form.match(code).hasMatch()) << code.toStdString();
    // The same settings under the other separator, with the boxes and a pace:
    // nothing that changes a number.
    RunRecord again = RunOf(kNoisy + QList<std::pair<QString, QString>>{{"pace-ms", "100"}},
                            NumberFormat{u',', QChar(0xa0)});
    again.settings.messages = true;
    EXPECT_EQ(CheckCode(again), code);
    // One sample one step of a double away.
    RunRecord sample = run;
    double& q = sample.passes[1].samples[3].q;
    q = std::nextafter(q, 10.0);
    EXPECT_NE(CheckCode(sample), code);
    // Settings that change the numbers.
    for (const auto& [name, value] :
         QList<std::pair<QString, QString>>{{"seed", "8"}, {"probe", "0.61"}, {"noise", "0.02"}}) {
        QList<std::pair<QString, QString>> options = kNoisy;
        options.append({name, value});
        EXPECT_NE(CheckCode(RunOf(options)), code) << name.toStdString();
    }
}

TEST(ProtocolData, NothingInTheJsonEndsItsElement) {
    ReportDocument document;
    document.title = QStringLiteral("t");
    const QString hostile =
        QStringLiteral("</script><script>alert(1)</script><!-- \u2028\u2029 </SCRIPT");
    QByteArray json = "{\"student\": ";
    AppendJsonString(json, hostile);
    json += "}";
    document.data = json;
    const QByteArray html = ReportHtml(document, {}, [](int) { return QString(); }).toUtf8();
    const qsizetype open = html.indexOf("<script");
    ASSERT_GE(open, 0);
    // One element, ended where the page ends it; no separator that ends a line.
    EXPECT_EQ(html.count("<script"), 1);
    EXPECT_EQ(html.toLower().count("</script"), 1);
    EXPECT_FALSE(html.contains("\xe2\x80\xa8"));
    const std::optional<QByteArray> inside = ProtocolJsonInHtml(html);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(QJsonDocument::fromJson(*inside), QJsonDocument::fromJson(json));
    EXPECT_EQ(QJsonDocument::fromJson(*inside).object()["student"].toString(), hostile);
    // A report that is no protocol carries nothing.
    document.data.clear();
    EXPECT_FALSE(ReportHtml(document, {}, [](int) { return QString(); }).contains(u"<script"));
}

}  // namespace
