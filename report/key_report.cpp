/*
 * Runs the lab's settings once per variant and renders the collected rows as text, CSV, JSON or a
 * printable document. MakeTeacherKey does the searching; the writers and KeyReportDocument only
 * read the finished TeacherKey, so one key can be output in several forms without another run. The
 * text and the document take their cells from Cells and Headers, under the key's number format,
 * while CSV and JSON work from the row's raw numbers. The three writers build their whole output
 * in memory and hand it to `write` in one call.
 */
#include "report/key_report.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>

#include "core/errors.h"
#include "core/fit/sample_table.h"
#include "core/fit/search_run.h"
#include "core/run_texts.h"
#include "report/json_report.h"
#include "report/report_bytes.h"

namespace {

// Gives the helpers below a static tr() whose translation context is the struct's name, so
// renaming the struct cuts these texts off from their catalogue entries.
struct KeyTexts {
    Q_DECLARE_TR_FUNCTIONS(KeyTexts)
};

QString Title() {
    return KeyTexts::tr("Поиск экстремума: ключ к вариантам");
}

QString Kind(const KeyRow& row) {
    return row.variant.maximum ? KeyTexts::tr("максимум") : KeyTexts::tr("минимум");
}

QString Dash() {
    return QStringLiteral("—");
}

// A pass without x* keeps its place as a dash, so the position in the list still tells the pass:
// "1.2", "", "1.3" joined by "; " read "1.2; —; 1.3". A run with no passes gives a single dash.
QString XStars(const KeyRow& row, const QString& separator) {
    QStringList texts;
    for (const QString& text : row.xStarTexts) {
        texts << (text.isEmpty() ? Dash() : text);
    }
    return texts.isEmpty() ? Dash() : texts.join(separator);
}

QString EndingCell(const KeyRow& row) {
    return row.ending.isEmpty() ? KeyTexts::tr("предел времени") : ErrorBoxText(row.ending);
}

// The cells of a row as the text and the printed key show them.
QStringList Cells(const KeyRow& row, const NumberFormat& f) {
    const VariantSettings& v = row.variant;
    return {QString::number(v.number),         Kind(row),
            NumberToText(v.plant.a, f),        NumberToText(v.plant.b, f),
            NumberToText(v.plant.c, f),        NumberToText(v.xOpt, f),
            NumberToText(v.uOpt, f),           NumberToText(v.startX, f),
            XStars(row, QStringLiteral("; ")), EndingCell(row)};
}

// Ten titles in the order of Cells. WriteKeyText pairs the two lists by index and
// KeyReportDocument has a flag per column in the same order, so a new column goes into all three
// places.
QStringList Headers() {
    return {KeyTexts::tr("Вариант"),   KeyTexts::tr("Экстремум"),   QStringLiteral("A"),
            QStringLiteral("B"),       QStringLiteral("C"),         QStringLiteral("x_opt"),
            QStringLiteral("u_opt"),   KeyTexts::tr("Начальное x"), KeyTexts::tr("X* по проходам"),
            KeyTexts::tr("Завершение")};
}

// Whether the key shows the setting `name` among its settings.
bool Shown(const TeacherKey& key, const QString& name) {
    // The table's names are C strings, so the match is by content; a bare pointer comparison would
    // not do.
    return std::any_of(key.shown.begin(), key.shown.end(),
                       [&](const SettingRow* row) { return name == QLatin1String(row->name); });
}

}  // namespace

TeacherKey MakeTeacherKey(const RunSettings& settings, const std::vector<int>& variants,
                          const NumberFormat& format) {
    TeacherKey key;
    key.settings = settings;
    // Number 0 takes the variant out, which gives the baseline that variants 1 and 2 are compared
    // with below.
    ApplyVariant(key.settings, 0);
    key.format = format;
    // What a variant fixes is shown with each variant, not among the settings:
    // the rows that two variants set otherwise than the settings have them.
    RunSettings first = key.settings;
    // Two variants are tried because one may happen to prescribe the very value the baseline has;
    // the setting is then still caught by the other. A setting passes as common only if both agree
    // with the baseline.
    RunSettings second = key.settings;
    ApplyVariant(first, 1);
    ApplyVariant(second, 2);
    // `shown` borrows these row pointers and the writers follow them later, so the rows have to
    // outlive the key.
    for (const SettingRow* row : ReportedSettingRows(key.settings)) {
        const auto same = [&](const RunSettings& other) {
            // Values are compared as displayed: two numbers that differ only beyond the digits of
            // `format` count as the same.
            return SettingShownValue(*row, other, format) ==
                   SettingShownValue(*row, key.settings, format);
        };
        if (row->use != SettingUse::Lab && same(first) && same(second)) {
            key.shown.push_back(row);
        }
    }
    for (const int n : variants) {
        // Each variant is applied to a new copy of the caller's settings, so nothing one variant
        // sets reaches the next run.
        RunSettings each = settings;
        ApplyVariant(each, n);
        // Sized from `each`, hence after ApplyVariant, and built anew for each run so that no
        // cells are left over from the previous variant. Both filling steps come before RunSearch,
        // which receives the prepared table.
        SampleTable table(each.samplesPerPass, format);
        InitSampleTable(table);
        FillUnitColumn(table);
        // RunSearch needs a sink, but the key reads everything from the returned record.
        SilentSink silent;
        const RunRecord run = RunSearch(each, table, silent);
        KeyRow row;
        row.variant = VariantOf(n);
        for (const PassRecord& pass : run.passes) {
            const std::optional<FittedModel>& model = pass.fit.model;
            // Both lists get one entry per pass, present or not, so index p means the same pass in
            // each. Text 3 is x*, after Q0, Q1 and Q2. If the second of three passes has no model,
            // xStars holds a value, nullopt, a value, and the middle text is empty.
            row.xStars.push_back(pass.fitted && model ? std::optional(model->xStar) : std::nullopt);
            row.xStarTexts.push_back(pass.fitted && model ? model->Texts(format)[3] : QString());
        }
        row.ending = run.ending;
        key.rows.push_back(std::move(row));
    }
    return key;
}

void WriteKeyText(const TeacherKey& key, const ReportWriter& write) {
    QByteArray out;
    AppendUtf8(out, Title() + u'\n');
    for (const auto& [name, value] : DescribeSettings(key.settings)) {
        if (Shown(key, name)) {
            AppendUtf8(out, QStringLiteral("  --%1 %2\n").arg(name, value));
        }
    }
    const QStringList headers = Headers();
    for (const KeyRow& row : key.rows) {
        const QStringList cells = Cells(row, key.format);
        QStringList parts;
        // Cell 0 opens the line and cell 1 stands without a title; the rest read "title = value".
        // A line thus begins like "Вариант 3: максимум, A = -1, B = 2".
        for (qsizetype i = 1; i < cells.size(); ++i) {
            parts << (i == 1 ? cells[i] : headers[i] + QStringLiteral(" = ") + cells[i]);
        }
        AppendUtf8(out, headers[0] + u' ' + cells[0] + QStringLiteral(": ") +
                            parts.join(QStringLiteral(", ")) + u'\n');
    }
    write(out);
}

void WriteKeyCsv(const TeacherKey& key, const ReportWriter& write) {
    QByteArray out = "variant,extremum,a,b,c,x_opt,u_opt,start_x,passes,x_star,ending\r\n";
    for (const KeyRow& row : key.rows) {
        const VariantSettings& v = row.variant;
        out += QByteArray::number(v.number) + (v.maximum ? ",max" : ",min");
        for (const double number : {v.plant.a, v.plant.b, v.plant.c, v.xOpt, v.uOpt, v.startX}) {
            out += ',';
            AppendNumber(out, number);
        }
        out += ',' + QByteArray::number(static_cast<qsizetype>(row.xStars.size())) + ',';
        // The separator is written even next to a missing estimate: 1.5, none, 2 give "1.5", two
        // spaces, "2", so splitting at single spaces recovers the three places. The count in the
        // passes column tells one pass without x* from no passes, as both leave this field empty.
        for (size_t i = 0; i < row.xStars.size(); ++i) {
            if (i > 0) {
                out += ' ';
            }
            if (row.xStars[i]) {
                AppendNumber(out, *row.xStars[i]);
            }
        }
        out += ',';
        // The error text may hold commas, quotes or line breaks, so it goes through the CSV
        // quoting; the other fields are numbers and fixed words.
        if (!row.ending.isEmpty()) {
            AppendCsvField(out, ErrorBoxText(row.ending));
        }
        out += "\r\n";
    }
    write(out);
}

void WriteKeyJson(const TeacherKey& key, const ReportWriter& write) {
    QByteArray out = "{\n    \"settings\": ";
    QJsonObject settings = ReportedSettingsToJson(key.settings);
    // keys() returns a separate list, so removing entries from the object does not disturb the
    // loop.
    for (const QString& name : settings.keys()) {
        if (!Shown(key, name)) {
            settings.remove(name);
        }
    }
    // Eight spaces for the keys put the closing brace at four, in line with "settings".
    AppendJsonFlatObject(out, settings, "        ");
    out += ",\n    \"variants\": [";
    for (size_t i = 0; i < key.rows.size(); ++i) {
        const KeyRow& row = key.rows[i];
        const VariantSettings& v = row.variant;
        out += i == 0 ? "\n" : ",\n";
        out += "        {\"variant\": " + QByteArray::number(v.number);
        out += v.maximum ? ", \"extremum\": \"max\"" : ", \"extremum\": \"min\"";
        out += ", \"plant\": [";
        AppendNumber(out, v.plant.a);
        out += ", ";
        AppendNumber(out, v.plant.b);
        out += ", ";
        AppendNumber(out, v.plant.c);
        out += "], \"x_opt\": ";
        AppendNumber(out, v.xOpt);
        out += ", \"u_opt\": ";
        AppendNumber(out, v.uOpt);
        out += ", \"start_x\": ";
        AppendNumber(out, v.startX);
        out += ", \"x_star\": [";
        for (size_t p = 0; p < row.xStars.size(); ++p) {
            out += p == 0 ? "" : ", ";
            // A missing estimate is written as null, not skipped, so the array index remains the
            // pass's index.
            if (row.xStars[p]) {
                AppendNumber(out, *row.xStars[p]);
            } else {
                out += "null";
            }
        }
        out += "], \"ending\": ";
        if (row.ending.isEmpty()) {
            out += "null";
        } else {
            AppendJsonString(out, ErrorBoxText(row.ending));
        }
        out += '}';
    }
    // Without rows the bracket closes where it opened, giving "variants": []; otherwise it goes on
    // a line of its own.
    out += key.rows.empty() ? "]\n}\n" : "\n    ]\n}\n";
    write(out);
}

ReportDocument KeyReportDocument(const TeacherKey& key, const ReportHeader& header) {
    ReportDocument doc;
    doc.title = Title();
    // The reference points into doc.blocks, and the next append may move the blocks, so a block
    // must be filled in before `add` is called again.
    const auto add = [&doc](ReportBlock::Kind kind) -> ReportBlock& {
        doc.blocks.append(ReportBlock{});
        doc.blocks.last().kind = kind;
        return doc.blocks.last();
    };
    const auto paragraph = [&](const QString& label, const QString& text) {
        ReportBlock& b = add(ReportBlock::Kind::Paragraph);
        b.label = label;
        b.text = text;
    };
    ReportBlock& title = add(ReportBlock::Kind::Heading);
    title.level = 1;
    title.text = Title();
    paragraph(ProgramLabel(), ProgramName());
    if (!header.version.isEmpty()) {
        paragraph(VersionLabel(), header.version);
    }
    // The date follows the report's locale, not the one the system is set to.
    paragraph(DateTitle(), QLocale(ReportLocaleName()).toString(header.when, QLocale::LongFormat));
    ReportBlock& settingsTitle = add(ReportBlock::Kind::Heading);
    settingsTitle.level = 2;
    settingsTitle.text = SettingsTitle();
    ReportTable settings;
    settings.header = {SettingNameTitle(), SettingValueTitle()};
    settings.numeric = {false, false};
    for (const SettingRow* row : key.shown) {
        settings.rows << QStringList{SettingCaption(*row),
                                     SettingShownValue(*row, key.settings, key.format)};
    }
    add(ReportBlock::Kind::Table).table = settings;
    ReportBlock& variantsTitle = add(ReportBlock::Kind::Heading);
    variantsTitle.level = 2;
    variantsTitle.text = KeyTexts::tr("Варианты");
    ReportTable table;
    table.header = Headers();
    // One flag per column of Headers: the kind of extremum and the ending are text, and the X*
    // column counts as numeric though it may hold a list or a dash.
    table.numeric = {true, false, true, true, true, true, true, true, true, false};
    for (const KeyRow& row : key.rows) {
        table.rows << Cells(row, key.format);
    }
    add(ReportBlock::Kind::Table).table = table;
    return doc;
}
