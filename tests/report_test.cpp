// The reports of a run on the core alone: text, CSV and JSON written as the run
// goes, and HTML from the record. They show the same parts of every fit, JSON
// parses back with its numbers bit for bit, odd texts survive JSON and CSV, a
// replayed record writes what the run wrote, and every pass is out before the
// run ends.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/errors.h"
#include "core/fit/pass_texts.h"
#include "core/fit/search_run.h"
#include "core/number_text.h"
#include "core/run_texts.h"
#include "report/csv_report.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/text_report.h"
#include "tests/converging_run.h"

namespace {

const NumberFormat kPoint;

struct Captured {
    QByteArray bytes;
    ReportWriter Writer() {
        return [this](QByteArrayView b) { bytes.append(b); };
    }
};

struct Reports {
    RunRecord record;
    QString text;
    QByteArray csv;
    QByteArray json;
    QString html;
};

RunSettings Settings(bool messages, double a = -1.0, double b = 2.0, double c = 1.0) {
    RunSettings s;
    s.messages = messages;
    s.pauseMs = 0;
    s.plant.a = a;
    s.plant.b = b;
    s.plant.c = c;
    return s;
}

// The README's converging run: its passes close in on the top, and from the
// third on Matr_M is too badly conditioned for the fit to be trusted.
RunSettings Converging() {
    RunSettings settings = ConvergingRun();
    settings.messages = false;
    settings.pauseMs = 0;
    return settings;
}

RunRecord RunWith(const RunSettings& settings, RunSink& sink) {
    SampleTable table(settings.samplesPerPass, kPoint);
    InitSampleTable(table);
    FillUnitColumn(table);
    return RunSearch(settings, table, sink);
}

QString Html(const RunRecord& record) {
    return RunReportHtml(record, ReportHeader{}, {}, [](int) { return QString(); });
}

// One run watched by the three sinks that write as it goes.
Reports Stream(const RunSettings& settings) {
    Captured text, csv, json;
    TextReportSink t(settings, kPoint, text.Writer());
    CsvReportSink c(csv.Writer());
    JsonReportSink j(settings, kPoint, json.Writer());
    SinkList all({&t, &c, &j});
    Reports r;
    r.record = RunWith(settings, all);
    r.text = QString::fromUtf8(text.bytes);
    r.csv = csv.bytes;
    r.json = json.bytes;
    r.html = Html(r.record);
    return r;
}

// The same reports of a finished run.
Reports Replay(const RunRecord& record) {
    Captured text, csv, json;
    TextReportSink t(record.settings, record.format, text.Writer());
    ReplayRun(record, t);
    WriteCsvReport(record, csv.Writer());
    WriteJsonReport(record, json.Writer());
    return {record, QString::fromUtf8(text.bytes), csv.bytes, json.bytes, Html(record)};
}

QJsonObject Parse(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// What a report shows of one pass's fit.
struct Parts {
    bool matrM = false;
    bool obratM = false;
    QString determinant;  // the number text, the error's text, or empty
    QString verdict;
    bool check = false;
    bool edits = false;

    friend bool operator==(const Parts&, const Parts&) = default;
};

std::ostream& operator<<(std::ostream& os, const Parts& p) {
    return os << "{matr_m " << p.matrM << ", obrat_m " << p.obratM << ", det '"
              << p.determinant.toStdString() << "' '" << p.verdict.toStdString() << "', check "
              << p.check << ", edits " << p.edits << "}";
}

// The part of `all` from `from` (inclusive) to the next `to` or the end.
QString Between(const QString& all, const QString& from, const QString& to) {
    const qsizetype start = all.indexOf(from);
    if (start < 0) {
        return {};
    }
    const qsizetype end = all.indexOf(to, start + from.size());
    return all.mid(start, end < 0 ? -1 : end - start);
}

QString LineAfter(const QString& section, const QString& label) {
    return Between(section, label, QStringLiteral("\n")).mid(label.size());
}

Parts TextParts(const QString& text, int pass) {
    const QString s = Between(text, PassTitle(pass) + u'\n', QStringLiteral("\n\n"));
    Parts p;
    p.matrM = s.contains(QStringLiteral("\nMatr_M:\n"));
    p.obratM = s.contains(QStringLiteral("\nObrat_M:\n"));
    QString det = LineAfter(s, DeterminantTitle() + u' ');
    if (det.endsWith(u')')) {  // "317.552400000013904 (это хорошо)"
        p.verdict = det.section(QStringLiteral(" ("), 1).chopped(1);
        det = det.section(QStringLiteral(" ("), 0, 0);
    }
    p.determinant = det;
    p.check = s.contains(CheckTitle() + QStringLiteral(":\n"));
    p.edits = s.contains(QStringLiteral("\nX* = "));
    return p;
}

Parts JsonParts(const QJsonObject& report, int pass) {
    const QJsonObject fit = report["passes"][pass - 1]["fit"].toObject();
    Parts p;
    p.matrM = fit["matr_m"].isArray();
    p.obratM = fit["obrat_m"].isArray();
    p.determinant = fit["determinant"].isString() ? fit["determinant"].toString()
                                                  : fit["determinant_error"].toString();
    p.verdict = fit["verdict"].toString();
    p.check = fit["check"].isArray();
    p.edits = fit["edits"].isArray();
    return p;
}

Parts HtmlParts(const QString& html, int pass) {
    const QString s =
        Between(html, QStringLiteral("<h2>%1</h2>").arg(PassTitle(pass)), QStringLiteral("<h2>"));
    const QString dash = QStringLiteral("<td>—</td>");
    Parts p;
    p.matrM = s.contains(QStringLiteral("<h3>Matr_M</h3>\n<table"));
    p.obratM = s.contains(QStringLiteral("<h3>Obrat_M</h3>\n<table"));
    const QString detFrom = DeterminantTitle() + QStringLiteral("</b> ");
    QString det = Between(s, detFrom, QStringLiteral("</p>")).mid(detFrom.size());
    det = det.section(QStringLiteral(" <i>"), 0, 0);
    if (det.contains(QStringLiteral(", "))) {
        p.verdict = det.section(QStringLiteral(", "), 1);
        det = det.section(QStringLiteral(", "), 0, 0);
    }
    p.determinant = det == QStringLiteral("—") ? QString() : det;
    const QString check = Between(s, CheckTitle(), QStringLiteral("</table>"));
    p.check = check.count(QStringLiteral("<td>")) > check.count(dash);
    const QString edits = Between(s, QStringLiteral("<th>X*</th>"), QStringLiteral("</table>"));
    p.edits = edits.count(QStringLiteral("<td>")) > edits.count(dash);
    return p;
}

// A record of a pass whose normal matrix is too large for its determinant.
RunRecord HugeMatrixRecord() {
    RunRecord r;
    r.settings = Settings(false);
    PassRecord& pass = r.passes.emplace_back();
    Sample s;
    s.pass = 1;
    s.row = 1;
    s.qText = s.xText = s.x2Text = QStringLiteral("1E150");
    pass.samples.push_back(s);
    pass.fitted = true;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            pass.fit.Matr_M(i, j) = i == j ? 1e150 : 0.0;
        }
    }
    try {
        throw EZeroDivide();
    } catch (const Exception& e) {
        pass.fit.error = r.error = std::current_exception();
        pass.fit.errorMessage = r.ending = e.Message();
    }
    return r;
}

TEST(ReportParts, EveryReportShowsWhatEachFitComputed) {
    const Parts full{true, true, "317.552400000013904", "это хорошо", true, true};
    const Parts singular{true, false, "0.000000000000000", "это плохо", false, false};
    const Parts noXStar{true, true, "317.552400000013904", "это хорошо", false, false};
    const Parts overflowingDet{true, false, "Floating point overflow.", "", false, false};
    struct Case {
        const char* name;
        std::function<Reports()> reports;
        std::vector<Parts> passes;
        int workedOut;  // determinants the run's box did not show
    };
    const Case cases[] = {
        {"default", [] { return Stream(Settings(false)); }, {full, singular}, 2},
        {"default, messages", [] { return Stream(Settings(true)); }, {full, singular}, 1},
        // q = 0 everywhere: Q2 = 0, so x* is 0 / 0 after a good inversion.
        {"plant 0,0,0", [] { return Stream(Settings(false, 0, 0, 0)); }, {noXStar}, 1},
        {"plant 0,0,0, messages", [] { return Stream(Settings(true, 0, 0, 0)); }, {noXStar}, 0},
        {"determinant overflows", [] { return Replay(HugeMatrixRecord()); }, {overflowingDet}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reports r = c.reports();
        const QJsonObject json = Parse(r.json);
        ASSERT_EQ(r.record.passes.size(), c.passes.size());
        ASSERT_EQ(json["passes"].toArray().size(), static_cast<qsizetype>(c.passes.size()));
        for (int pass = 1; pass <= static_cast<int>(c.passes.size()); ++pass) {
            SCOPED_TRACE(pass);
            EXPECT_EQ(TextParts(r.text, pass), c.passes[pass - 1]);
            EXPECT_EQ(JsonParts(json, pass), c.passes[pass - 1]);
            EXPECT_EQ(HtmlParts(r.html, pass), c.passes[pass - 1]);
        }
        // A failed fit says so in JSON, as it did in the error box.
        const QJsonObject lastFit = json["passes"].toArray().last()["fit"].toObject();
        EXPECT_EQ(lastFit["error"].toString(), json["ending"].toString());
        // The handout says which determinants the run's box did not show.
        EXPECT_EQ(r.html.count(DeterminantForReportNote()), c.workedOut);
    }
}

// With D3 the least double the plant's first step overflows: pass 1 started
// and has no sample. Every report shows that pass, and that it has no fit.
TEST(ReportParts, APassEndedByItsFirstSampleIsInEveryReport) {
    RunSettings settings = Settings(false);
    settings.plant.d3 = std::numeric_limits<double>::denorm_min();
    const Reports r = Stream(settings);
    ASSERT_EQ(r.record.passes.size(), 1u);
    ASSERT_TRUE(r.record.passes[0].samples.empty());
    ASSERT_TRUE(r.record.EndedByError());

    const QJsonArray passes = Parse(r.json)["passes"].toArray();
    ASSERT_EQ(passes.size(), 1);
    EXPECT_EQ(passes[0]["samples"].toArray().size(), 0);
    EXPECT_TRUE(passes[0]["fit"].isNull());
    const QString heading = u'\n' + PassTitle(1) + u'\n';
    EXPECT_EQ(r.text.count(heading), 1) << r.text.toStdString();
    EXPECT_LT(r.text.indexOf(heading), r.text.indexOf(RunEndingText(r.record.ending)));
    EXPECT_FALSE(r.text.contains(MatrMTitle()));
    EXPECT_EQ(r.html.count(QStringLiteral("<h2>%1</h2>").arg(PassTitle(1))), 1);
    EXPECT_EQ(Replay(r.record).text, r.text);  // the saved report as the streamed one
}

// The statistics of one pass as a report shows them: the values of the table's
// rows in order, the labels, and the line of X* with its standard error. Empty
// when the report shows no statistics for the pass.
struct StatsShown {
    QStringList labels;
    QStringList values;
    QString xStar;

    friend bool operator==(const StatsShown&, const StatsShown&) = default;
};

std::ostream& operator<<(std::ostream& os, const StatsShown& s) {
    return os << '[' << s.labels.join(u'|').toStdString() << "] ["
              << s.values.join(u'|').toStdString() << "] '" << s.xStar.toStdString() << '\'';
}

StatsShown TextStats(const QString& text, int pass) {
    const QString s = Between(text, PassTitle(pass) + u'\n', QStringLiteral("\n\n"));
    StatsShown shown;
    const qsizetype start = s.indexOf(u'\n' + StatsTitle() + QStringLiteral(":\n"));
    if (start < 0) {
        return shown;
    }
    const QStringList lines = s.mid(start + StatsTitle().size() + 3).split(u'\n');
    for (const QString& line : lines) {
        if (!line.startsWith(QStringLiteral("  "))) {
            break;
        }
        if (line.startsWith(QStringLiteral("  X* = "))) {
            shown.xStar = line.mid(2);
        } else {
            shown.labels << line.mid(2, 36).trimmed();
            shown.values << line.mid(38);
        }
    }
    return shown;
}

StatsShown HtmlStats(const QString& html, int pass) {
    const QString s =
        Between(html, QStringLiteral("<h2>%1</h2>").arg(PassTitle(pass)), QStringLiteral("<h2>"));
    const QString part =
        Between(s, QStringLiteral("<h3>%1</h3>\n").arg(StatsTitle()), QStringLiteral("<h3>"));
    StatsShown shown;
    static const QRegularExpression row(
        QStringLiteral("<tr[^>]*><td>(.*?)</td><td>(.*?)</td></tr>"));
    for (const QRegularExpressionMatch& m : row.globalMatch(part)) {
        shown.labels << m.captured(1);
        shown.values << m.captured(2);
    }
    shown.xStar = Between(part, QStringLiteral("<p>X* = "), QStringLiteral("</p>")).mid(3);
    return shown;
}

// The JSON's numbers as a report writes them: exact as the text report, or
// readable as the printed one.
StatsShown JsonStats(const QJsonObject& report, int pass, const QStringList& labels,
                     StatPrecision precision) {
    const QJsonValue stats = report["passes"][pass - 1]["fit"]["stats"];
    StatsShown shown;
    if (!stats.isObject()) {
        return shown;
    }
    auto text = [precision](const QJsonValue& v) {
        return v.isNull() ? UndefinedText() : StatText(v.toDouble(), kPoint, precision);
    };
    shown.labels = labels;
    for (const QJsonValue& v : {stats["r2"], stats["sigma"], stats["rss"], stats["se"][0],
                                stats["se"][1], stats["se"][2], stats["condition"]}) {
        shown.values << text(v);
    }
    // Both x* where they read differently at the report's precision.
    const QString jordan = text(stats["x_star_jordan"]);
    const QString qr = text(stats["x_star_qr"]);
    if (jordan != qr) {
        shown.values << jordan << qr;
    }
    shown.values << text(report["passes"][pass - 1]["fit"]["tracking_error"]);
    if (!stats["reliable"].toBool()) {
        shown.values << UnreliableText();
    }
    shown.xStar = QStringLiteral("X* = ") +
                  report["passes"][pass - 1]["fit"]["edits"][3].toString() + QStringLiteral(" ± ") +
                  text(stats["x_star_se"]);
    return shown;
}

TEST(ReportStats, EveryReportShowsTheSameStatistics) {
    RunSettings three = Settings(false);
    three.samplesPerPass = 3;  // no sigma and no standard errors
    struct Case {
        const char* name;
        RunSettings settings;
        std::vector<bool> shown;  // per pass
    };
    const Case cases[] = {
        {"default", Settings(false), {true, false}},
        {"default, messages", Settings(true), {true, false}},
        {"three samples per pass", three, {}},
        {"plant 0,0,0: no x*", Settings(false, 0, 0, 0), {false}},
        {"converging, badly conditioned passes", Converging(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reports r = Stream(c.settings);
        const QJsonObject json = Parse(r.json);
        const size_t passes = r.record.passes.size();
        if (!c.shown.empty()) {
            ASSERT_EQ(passes, c.shown.size());
        }
        for (int pass = 1; pass <= static_cast<int>(passes); ++pass) {
            SCOPED_TRACE(pass);
            const PassFit& fit = r.record.passes[static_cast<size_t>(pass - 1)].fit;
            const StatsShown text = TextStats(r.text, pass);
            const StatsShown html = HtmlStats(r.html, pass);
            // The text report exact, the printed one to four digits, both the JSON's numbers.
            EXPECT_EQ(JsonStats(json, pass, text.labels, StatPrecision::Exact), text);
            EXPECT_EQ(JsonStats(json, pass, html.labels, StatPrecision::Readable), html);
            // The printed report leaves out the two x* where they read alike to four digits.
            QStringList printedLabels = text.labels;
            if (fit.stats && !XStarsDiffer(*fit.stats, kPoint, StatPrecision::Readable)) {
                printedLabels.removeAll(JordanXStarLabel());
                printedLabels.removeAll(QrXStarLabel());
            }
            EXPECT_EQ(html.labels, printedLabels);
            EXPECT_EQ(text.labels.isEmpty(), !fit.stats);
            if (!c.shown.empty()) {
                EXPECT_EQ(!text.labels.isEmpty(), c.shown[static_cast<size_t>(pass - 1)]);
            }
            if (!fit.stats) {
                EXPECT_TRUE(json["passes"][pass - 1]["fit"].isNull() ||
                            json["passes"][pass - 1]["fit"]["stats"].isNull());
                continue;
            }
            const bool both = XStarsDiffer(*fit.stats, kPoint, StatPrecision::Exact);
            ASSERT_EQ(text.values.size(), 8 + (both ? 2 : 0) + (fit.stats->reliable ? 0 : 1));
            // Defined for ten samples, not defined for three.
            // Samples at fewer than three distinct x define no statistic at all.
            const bool undetermined = !fit.stats->determined;
            const bool few = c.settings.samplesPerPass <= 3;
            EXPECT_EQ(text.values[1] == UndefinedText(), few || undetermined) << "sigma";
            EXPECT_EQ(text.xStar.endsWith(UndefinedText()), few || undetermined);
            // R² wants q to vary; with three samples a pass can stay at one x
            // with one q, and its rounded Matr_M still inverts.
            const std::vector<Sample>& samples =
                r.record.passes[static_cast<size_t>(pass - 1)].samples;
            const bool oneQ = std::all_of(samples.begin(), samples.end(), [&](const Sample& smp) {
                return smp.qText == samples.front().qText;
            });
            EXPECT_EQ(text.values[0] == UndefinedText(), oneQ || undetermined) << "R²";
            EXPECT_NE(text.values[6], UndefinedText()) << "condition";
            const QJsonArray residuals =
                json["passes"][pass - 1]["fit"]["stats"]["residuals"].toArray();
            ASSERT_EQ(residuals.size(), static_cast<qsizetype>(fit.stats->rows.size()));
            for (qsizetype i = 0; i < residuals.size(); ++i) {
                const std::optional<double>& residual =
                    fit.stats->rows[static_cast<size_t>(i)].residual;
                EXPECT_EQ(residuals[i].isNull(), undetermined);
                if (residual) {
                    EXPECT_EQ(residuals[i].toDouble(), *residual);
                }
            }
        }
    }
}

// The default run with x in units 200 times smaller: the same fit, its
// coefficients and x* rescaled, its shown condition number far beyond the bound.
RunSettings ScaledBy200() {
    RunSettings s = Settings(false, -0.000025, 0.01, 1.0);
    s.startX = 100.0;
    s.probe = 120.0;
    s.threshold = 3.0L;
    return s;
}

// A fit is marked unreliable exactly when the Jordan inversion's x* misses the
// sound solution's by more than the mark's limit, in the JSON, the text report
// and X*'s tooltip alike; a well-conditioned run carries no mark anywhere. The
// mark does not depend on the units of x: the default run in other units is
// not marked, though the condition number it shows is huge, while the
// converging run's passes near the top, where the inversion loses its digits,
// keep theirs.
TEST(ReportStats, UnreliableFitsAreMarked) {
    struct Case {
        const char* name;
        RunSettings settings;
        std::vector<bool> reliable;  // per pass with statistics
    };
    const Case cases[] = {
        {"default", Settings(false), {true}},
        {"default, x in units 200 times smaller", ScaledBy200(), {true}},
        {"converging", Converging(), {true, true, true, true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reports r = Stream(c.settings);
        const QJsonObject json = Parse(r.json);
        std::vector<bool> reliable;
        for (size_t pass = 0; pass < r.record.passes.size(); ++pass) {
            SCOPED_TRACE(pass + 1);
            const PassFit& fit = r.record.passes[pass].fit;
            if (!fit.stats) {
                continue;
            }
            reliable.push_back(fit.stats->reliable);
            ASSERT_TRUE(fit.stats->condition);
            ASSERT_TRUE(fit.stats->scaledCondition);
            ASSERT_TRUE(fit.stats->jordanXStar && fit.stats->qrXStar && fit.stats->markLimit);
            EXPECT_EQ(fit.stats->reliable, std::fabs(*fit.stats->jordanXStar -
                                                     *fit.stats->qrXStar) <= *fit.stats->markLimit);
            const QJsonValue mark =
                json["passes"][static_cast<int>(pass)]["fit"]["stats"]["reliable"];
            ASSERT_TRUE(mark.isBool());
            EXPECT_EQ(mark.toBool(), fit.stats->reliable);
            const QString tip = EditTooltips(fit, kPoint)[3];
            EXPECT_EQ(tip.endsWith(u'\n' + UnreliableText()), !fit.stats->reliable)
                << tip.toStdString();
        }
        EXPECT_EQ(reliable, c.reliable);
        const bool anyMark = std::find(reliable.begin(), reliable.end(), false) != reliable.end();
        EXPECT_EQ(r.text.contains(UnreliableText()), anyMark);
        EXPECT_EQ(r.html.contains(UnreliableText()), anyMark);
    }
}

// The edit boxes' tooltips: each coefficient, exact as its box shows it, with
// the standard error as the printed report shows it, X* with R² and the
// tracking error beneath; nothing for a pass without a model.
TEST(ReportStats, EditTooltipsMatchThePrintedReport) {
    const Reports r = Stream(Settings(false));
    const StatsShown shown = HtmlStats(r.html, 1);
    ASSERT_EQ(shown.values.size(), 8);
    const std::array<QString, 4> tips = EditTooltips(r.record.passes[0].fit, kPoint);
    const std::array<QString, 4> edits = r.record.passes[0].fit.model->Texts(kPoint);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tips[k],
                  QStringLiteral("Q%1 = %2 ± %3").arg(k).arg(edits[k], shown.values[3 + k]));
    }
    EXPECT_EQ(tips[3], shown.xStar + QStringLiteral("\nR² = ") + shown.values[0] + u'\n' +
                           TrackingErrorLabel() + QStringLiteral(" = ") + shown.values[7]);
    for (const QString& tip : EditTooltips(r.record.passes[1].fit, kPoint)) {
        EXPECT_TRUE(tip.isEmpty());
    }
}

// A statistic to four significant digits: a plain decimal from 0.0001 to
// 9999.5, a power of ten with a superscript exponent beyond, in the format's
// separator; rounding that carries into a new digit moves the exponent.
TEST(ReportStats, ReadableStatisticsHaveFourSignificantDigits) {
    const NumberFormat comma{u',', u' '};
    struct Case {
        std::optional<double> v;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        // The tooltip's standard error and a tiny RSS.
        {0.00483885521507042, "0.004839", "0,004839"},
        {2.35795946328349e-14, "2.358·10⁻¹⁴", "2,358·10⁻¹⁴"},
        {-2.35795946328349e-14, "-2.358·10⁻¹⁴", "-2,358·10⁻¹⁴"},
        // Zeros kept to four digits; zero alone.
        {1.0, "1.000", "1,000"},
        {0.5, "0.5000", "0,5000"},
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        // Every place of the decimal point.
        {12.345678, "12.35", "12,35"},
        {-123.456, "-123.5", "-123,5"},
        {1234.49, "1234", "1234"},
        {0.012345, "0.01235", "0,01235"},
        // The ends of the plain form, and a carry over each.
        {9999.4, "9999", "9999"},
        {9999.6, "1.000·10⁴", "1,000·10⁴"},
        {0.0001, "0.0001000", "0,0001000"},
        {0.000099996, "0.0001000", "0,0001000"},
        {0.00009999, "9.999·10⁻⁵", "9,999·10⁻⁵"},
        {0.99999999, "1.000", "1,000"},
        // Condition numbers and the ends of the double range.
        {123456.0, "1.235·10⁵", "1,235·10⁵"},
        {2.5e11, "2.500·10¹¹", "2,500·10¹¹"},
        {1.7976931348623157e308, "1.798·10³⁰⁸", "1,798·10³⁰⁸"},
        {4.9406564584124654e-324, "4.941·10⁻³²⁴", "4,941·10⁻³²⁴"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(ReadableStatText(c.v, kPoint), QString::fromUtf8(c.point));
        EXPECT_EQ(ReadableStatText(c.v, comma), QString::fromUtf8(c.comma));
        EXPECT_EQ(StatText(c.v, comma, StatPrecision::Readable), QString::fromUtf8(c.comma));
    }
    EXPECT_EQ(ReadableStatText(std::nullopt, kPoint), UndefinedText());
    EXPECT_EQ(StatText(0.00483885521507042, kPoint, StatPrecision::Exact),
              QStringLiteral("0.00483885521507042"));
}

// A readable statistic read back: "2.358·10⁻¹⁴" as 2.358e-14.
double ReadBack(const QString& text) {
    static const QString kSuperscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString plain = text;
    const qsizetype power = plain.indexOf(QStringLiteral("·10"));
    if (power >= 0) {
        QString exponent;
        for (const QChar c : plain.mid(power + 3)) {
            exponent += c == u'⁻' ? QChar(u'-')
                                  : QChar(static_cast<char16_t>(u'0' + kSuperscripts.indexOf(c)));
        }
        plain = plain.left(power) + u'e' + exponent;
    }
    bool ok = false;
    const double v = plain.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return v;
}

// The summary table of the printed report, row by row, and which rows are marked.
struct SummaryShown {
    QList<QStringList> rows;
    QList<bool> marked;
};

SummaryShown HtmlSummary(const QString& html) {
    const QString part =
        Between(html, QStringLiteral("<h2>%1</h2>").arg(SummaryTitle()), QStringLiteral("<h2>"));
    SummaryShown shown;
    static const QRegularExpression row(QStringLiteral("<tr( class=\"mark\")?>(<td>.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
    for (const QRegularExpressionMatch& m : row.globalMatch(part)) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(m.captured(2))) {
            cells << c.captured(1);
        }
        shown.rows << cells;
        shown.marked << !m.captured(1).isEmpty();
    }
    return shown;
}

// The summary's table, a row per pass, says what the JSON report of the same
// run says: X* as its edit box, the statistics to four significant digits of
// the JSON's numbers, the verdict, and the row of an unreliable fit marked.
TEST(ReportSummary, TableAgreesWithTheJsonRun) {
    RunSettings three = Settings(false);
    three.samplesPerPass = 3;
    RunSettings drifting = Converging();
    drifting.plant.drift = 0.05;
    const struct {
        const char* name;
        RunSettings settings;
    } cases[] = {
        {"default", Settings(false)},
        {"converging", Converging()},
        {"three samples", three},
        {"drifting", drifting},
        {"no top", Settings(false, 0.0, 1.0, 1.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reports r = Stream(c.settings);
        const QJsonArray passes = Parse(r.json)["passes"].toArray();
        const SummaryShown summary = HtmlSummary(r.html);
        ASSERT_EQ(summary.rows.size(), passes.size());
        ASSERT_GE(passes.size(), 2);
        // Four significant digits: the JSON's number within half a unit of the fourth.
        static const QRegularExpression fourDigits(
            QStringLiteral("^-?(0[.,]0*[1-9]\\d{3}|[1-9]\\d{3}|[1-9][.,]\\d{3}(·10.*)?|"
                           "[1-9]\\d[.,]\\d\\d|[1-9]\\d\\d[.,]\\d|0)$"));
        const auto expectNumber = [&](const QString& shown, const QJsonValue& exact) {
            if (exact.isNull() || exact.isUndefined()) {
                EXPECT_TRUE(shown == QStringLiteral("—") || shown == UndefinedText())
                    << shown.toStdString();
                return;
            }
            EXPECT_TRUE(fourDigits.match(shown).hasMatch()) << shown.toStdString();
            EXPECT_LE(std::fabs(ReadBack(shown) - exact.toDouble()),
                      5e-4 * std::fabs(exact.toDouble()))
                << shown.toStdString() << " for " << exact.toDouble();
        };
        int unreliable = 0;
        for (qsizetype p = 0; p < passes.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QStringList& row = summary.rows[p];
            ASSERT_EQ(row.size(), 7);
            EXPECT_EQ(row[0], QString::number(p + 1));
            const QJsonValue fit = passes[p]["fit"];
            const QJsonValue stats = fit["stats"];
            if (!stats.isObject()) {
                EXPECT_EQ(row.mid(2), QStringList(5, QStringLiteral("—")));
                EXPECT_FALSE(summary.marked[p]);
                continue;
            }
            EXPECT_EQ(row[1], fit["edits"][3].toString());
            expectNumber(row[2], stats["x_star_se"]);
            expectNumber(row[3], fit["tracking_error"]);
            expectNumber(row[4], stats["r2"]);
            expectNumber(row[5], stats["condition"]);
            const bool reliable = stats["reliable"].toBool();
            EXPECT_EQ(row[6], ReliableMark(reliable));
            EXPECT_EQ(summary.marked[p], !reliable);
            unreliable += reliable ? 0 : 1;
        }
        if (QLatin1String(c.name) == QLatin1String("converging")) {
            EXPECT_EQ(unreliable, 2);  // the marks of UnreliableFitsAreMarked
        }
    }
}

// The summary follows the settings, before how the run ended and the passes.
TEST(ReportSummary, StandsAfterTheSettings) {
    const Reports r = Stream(Converging());
    const qsizetype settings = r.html.indexOf(QStringLiteral("<h2>%1</h2>").arg(SettingsTitle()));
    const qsizetype summary = r.html.indexOf(QStringLiteral("<h2>%1</h2>").arg(SummaryTitle()));
    const qsizetype ending = r.html.indexOf(QStringLiteral("<h2>%1</h2>").arg(EndingTitle()));
    const qsizetype firstPass = r.html.indexOf(QStringLiteral("<h2>%1</h2>").arg(PassTitle(1)));
    ASSERT_GE(settings, 0);
    EXPECT_LT(settings, summary);
    EXPECT_LT(summary, ending);
    EXPECT_LT(ending, firstPass);
    EXPECT_EQ(r.html.count(QStringLiteral("<h2>%1</h2>").arg(SummaryTitle())), 1);
}

// The check table shows the product transposed: its row r holds elements
// (1, r + 1), (2, r + 1) and (3, r + 1), as the window, the text report, JSON
// and HTML all lay it out.
TEST(ReportParts, CheckRowsHoldTheProductTransposed) {
    CheckTexts check;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            check[c][r] = QStringLiteral("(%1,%2)").arg(c + 1).arg(r + 1);
        }
    }
    const TextRows rows = CheckRows(check);
    EXPECT_EQ(rows[0], (std::array<QString, 3>{"(1,1)", "(2,1)", "(3,1)"}));
    EXPECT_EQ(rows[2], (std::array<QString, 3>{"(1,3)", "(2,3)", "(3,3)"}));
}

TEST(JsonReport, NumbersReadBackBitForBit) {
    RunSettings large = Settings(true);
    large.startX = 1e6;  // sums of x^4 near 1e25, beyond 2^53: written with an exponent
    for (const RunSettings& settings : {Settings(true), large}) {
        const Reports r = Stream(settings);
        const QJsonObject json = Parse(r.json);
        auto same = [](const QJsonValue& v, double want) {
            return v.isDouble() &&
                   std::bit_cast<std::uint64_t>(v.toDouble()) == std::bit_cast<std::uint64_t>(want);
        };
        const QJsonArray passes = json["passes"].toArray();
        ASSERT_EQ(passes.size(), static_cast<qsizetype>(r.record.passes.size()));
        for (qsizetype p = 0; p < passes.size(); ++p) {
            const PassRecord& pass = r.record.passes[static_cast<size_t>(p)];
            const QJsonArray samples = passes[p]["samples"].toArray();
            ASSERT_EQ(samples.size(), static_cast<qsizetype>(pass.samples.size()));
            for (qsizetype i = 0; i < samples.size(); ++i) {
                const Sample& s = pass.samples[static_cast<size_t>(i)];
                EXPECT_TRUE(same(samples[i]["t"], s.t) && same(samples[i]["x"], s.x) &&
                            same(samples[i]["q"], s.q))
                    << p << '.' << i;
            }
            const QJsonValue m = passes[p]["fit"]["matr_m"];
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j) {
                    EXPECT_TRUE(same(m[i - 1][j - 1], pass.fit.Matr_M(i, j))) << i << j;
                }
            }
        }
        EXPECT_EQ(json["settings"]["start-x"].toDouble(), settings.startX);
    }
    EXPECT_TRUE(Stream(large).json.contains("e+25\n")) << "Matr_M(3, 3) in exponent form";
}

// From 2^53 up a number is written with an exponent, in JSON and CSV alike, so
// that a reader that takes "10000000000000000" as an integer reads no other value.
TEST(JsonReport, LargeNumbersAreTheCsvTextsWithAnExponent) {
    RunSettings settings = Settings(false, 1e6, 0, 0);
    settings.startX = 1e5;  // q near 1e16, above 2^53
    settings.samplesPerPass = 3;
    settings.timeLimit = 0;
    const Reports r = Stream(settings);
    const QList<QByteArray> rows = r.csv.trimmed().split('\n');
    const std::vector<Sample>& samples = r.record.passes.at(0).samples;
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(samples.size()) + 1);
    for (size_t i = 0; i < samples.size(); ++i) {
        ASSERT_GE(std::fabs(samples[i].q), 0x1p53);
        const QByteArray q = rows[static_cast<qsizetype>(i) + 1].split(',').at(3);
        EXPECT_TRUE(q.contains("e+")) << q.toStdString();
        EXPECT_EQ(q.toDouble(), samples[i].q);
        EXPECT_TRUE(r.json.contains("\"q\": " + q + ",\n")) << q.toStdString();
    }
}

TEST(JsonReport, OddTextsAreEscapedAndComeBack) {
    const QString odd[] = {
        QString::fromUtf16(u"quote \" backslash \\ slash /"),
        QString::fromUtf16(u"\b\f\n\r\t\x01\x1f\x7f"),
        QString::fromUtf16(u"Проход ü € \U0001F600"),
        QString::fromUtf16(u"lone \xd800 and \xdc00"),
        QString(),
    };
    RunRecord r;
    r.settings = Settings(true);
    PassRecord& pass = r.passes.emplace_back();
    for (const QString& text : odd) {
        Sample s;
        s.pass = 1;
        s.row = static_cast<int>(pass.samples.size()) + 1;
        s.qText = s.xText = s.x2Text = text;
        pass.samples.push_back(s);
        r.messages.push_back(text);
    }
    r.ending = odd[1];
    r.error = std::make_exception_ptr(EInvalidOp());

    Captured out;
    WriteJsonReport(r, out.Writer());
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(out.bytes);
    EXPECT_FALSE(utf8.hasError());
    for (const char byte : out.bytes) {
        EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n')
            << "raw control byte " << int(byte);
    }
    for (const char* escape : {"\\\"", "\\\\", "\\b\\f\\n\\r\\t\\u0001\\u001f", "\\ud800"}) {
        EXPECT_TRUE(out.bytes.contains(escape)) << escape;
    }

    const QJsonObject json = Parse(out.bytes);
    const QJsonArray samples = json["passes"][0]["samples"].toArray();
    ASSERT_EQ(samples.size(), std::ssize(odd));
    for (qsizetype i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i]["cells"]["x2"].toString(), odd[i]) << i;
        EXPECT_EQ(json["boxes"][i]["text"].toString(), odd[i]) << i;
    }
    EXPECT_EQ(json["ending"].toString(), ErrorBoxText(odd[1]));
    EXPECT_TRUE(json["passes"][0]["fit"].isNull());  // the fit did not run
}

TEST(CsvReport, QuotesTheCellsThatNeedIt) {
    const struct {
        QString text;
        QByteArray field;
    } cases[] = {
        {"-4.25", "-4.25"},
        {"1,75", "\"1,75\""},
        {"say \"1\"", "\"say \"\"1\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"1 234,5", "\"1 234,5\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        Captured out;
        CsvReportSink sink(out.Writer());
        Sample s{2, 3, 1.5, 0.1, -1e300, c.text, c.text, c.text};
        sink.SampleTaken(s);
        sink.RunEnded(RunRecord{});
        const QByteArray f = c.field;
        EXPECT_EQ(out.bytes.toStdString(),
                  ("pass,t,x,q,q_text,x_text,x2_text\r\n2,1.5,0.1,-1e+300," + f + ',' + f + ',' +
                   f + "\r\n")
                      .toStdString());
    }
}

TEST(ReportSinks, ReplayOfTheRecordWritesWhatTheRunWrote) {
    RunSettings timeLimit = Settings(true);
    timeLimit.timeLimit = 4;  // one pass, then the time limit
    for (const RunSettings& settings :
         {Settings(false), Settings(true), Settings(true, 0, 0, 0), timeLimit}) {
        const Reports streamed = Stream(settings);
        const Reports replayed = Replay(streamed.record);
        EXPECT_EQ(replayed.text, streamed.text);
        EXPECT_EQ(replayed.csv, streamed.csv);
        EXPECT_EQ(replayed.json, streamed.json);
    }
}

// Reports what the other sinks have written when the second pass starts.
class SecondPassProbe : public SilentSink {
  public:
    std::function<void()> atSecondPass;
    void SampleTaken(const Sample& s) override {
        if (s.pass == 2 && s.row == 1) {
            atSecondPass();
        }
    }
};

TEST(ReportSinks, APassIsWrittenBeforeTheNextBegins) {
    const RunSettings settings = Settings(true);
    Captured text, csv, json;
    TextReportSink t(settings, kPoint, text.Writer());
    CsvReportSink c(csv.Writer());
    JsonReportSink j(settings, kPoint, json.Writer());
    SecondPassProbe probe;
    QByteArray textThen, csvThen, jsonThen;
    probe.atSecondPass = [&] {
        textThen = text.bytes;
        csvThen = csv.bytes;
        jsonThen = json.bytes;
    };
    SinkList all({&t, &c, &j, &probe});
    const RunRecord record = RunWith(settings, all);
    ASSERT_EQ(record.passes.size(), 2u);

    // The header and pass 1's ten rows.
    EXPECT_EQ(csvThen.count("\r\n"), 11);
    EXPECT_TRUE(csv.bytes.startsWith(csvThen));
    EXPECT_TRUE(jsonThen.contains("\"obrat_m\"") && jsonThen.contains("\"fit\": {"));
    EXPECT_TRUE(json.bytes.startsWith(jsonThen));
    EXPECT_TRUE(textThen.contains("X* = ") && textThen.contains(CheckProductMessage().toUtf8()));
    EXPECT_FALSE(textThen.contains(RunEndingText(record.ending).toUtf8()));
}

}  // namespace
