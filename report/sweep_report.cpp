/*
 * Renders the result of a series of runs as text, CSV, JSON or a document of blocks. The text
 * table and the document share Header and Cells, so they show the same columns in the same number
 * format, while the CSV and the JSON write numbers through AppendNumber and don't use that format.
 * Each Write function builds the whole report in memory and calls its writer once at the end. A
 * series over seeds also gets the spread of x*, computed from the rows at that moment, in every
 * form but the CSV.
 */
#include "report/sweep_report.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>

#include "core/number_text.h"
#include "core/run_texts.h"
#include "core/settings.h"
#include "report/json_report.h"
#include "report/report_bytes.h"

namespace {

// The context of the series' texts in the catalogues: Russian sources, as a run's own.
struct SweepTexts {
    Q_DECLARE_TR_FUNCTIONS(SweepTexts)
};

QString Dash() {
    return QStringLiteral("—");
}

QString Title(const SweepResult& sweep) {
    return SweepTexts::tr("Серия прогонов по настройке %1").arg(sweep.name);
}

QString DocumentTitleOf(const SweepResult& sweep) {
    return SweepTexts::tr("Поиск экстремума: серия прогонов по настройке %1").arg(sweep.name);
}

QString EndingCaption() {
    return SweepTexts::tr("Завершение");
}

// How a run of the series ended, for a table: its error, or the time limit.
QString EndingCell(const SweepRow& row) {
    return row.ending ? *row.ending : SweepTexts::tr("предел времени");
}

QString NumberCell(const std::optional<double>& v, const NumberFormat& format) {
    return v ? NumberToText(*v, format) : Dash();
}

// The table's header and cells: the value under the setting's name, the
// figures in their order, the ending last, where its long text does no harm.
QStringList Header(const SweepResult& sweep) {
    QStringList header{sweep.name};
    // The index is cast to SweepFigure, so the enumerators must count up from 0 in step with
    // kSweepFigureNames. Cells walks the same range, which keeps captions and figures aligned.
    for (size_t i = 0; i < std::size(kSweepFigureNames); ++i) {
        header << SweepFigureCaption(static_cast<SweepFigure>(i));
    }
    return header << ReliabilityLabel() << EndingCaption();
}

QString ReliableCell(const SweepRow& row) {
    return row.reliable ? ReliableMark(*row.reliable) : Dash();
}

// Three states: true, false, and null when the run gives no verdict.
QByteArray ReliableJson(const SweepRow& row) {
    return row.reliable ? (*row.reliable ? "true" : "false") : "null";
}

// Must give as many cells as Header, in the same order: the text table takes its column count from
// the header and indexes each row by it.
QStringList Cells(const SweepResult& sweep, const SweepRow& row) {
    QStringList cells{NumberToText(row.value, sweep.format)};
    for (size_t i = 0; i < std::size(kSweepFigureNames); ++i) {
        const auto figure = static_cast<SweepFigure>(i);
        // The pass count is a whole number that is present for each row, so it bypasses both the
        // number format and the dash for a missing figure.
        cells << (figure == SweepFigure::Passes
                      ? QString::number(row.passes)
                      : NumberCell(SweepFigureOf(row, figure), sweep.format));
    }
    return cells << ReliableCell(row) << EndingCell(row);
}

// The shared settings as options, the swept one left out: its value is the rows'.
QStringList SharedOptions(const SweepResult& sweep) {
    QStringList options;
    for (const auto& [name, value] : DescribeSettings(sweep.settings)) {
        // The match is by exact name, so sweep.name has to be spelled as DescribeSettings spells
        // it, or the swept setting stays among the shared ones.
        if (name != sweep.name) {
            options << QStringLiteral("--%1 %2").arg(name, value);
        }
    }
    return options;
}

QString SpreadText(const SweepResult& sweep) {
    const SweepSpread spread = SpreadOf(sweep.rows);
    // The count fills %1 first; the call with three strings then fills %2, %3 and %4 together, in
    // that order. A translation may move the markers but must keep their numbers.
    return SweepTexts::tr(
               "Разброс x* по начальным числам генератора (прогонов с x*: %1): среднее "
               "x* %2, СКО x* %3, средняя se(x*) %4")
        .arg(spread.runs)
        .arg(NumberCell(spread.meanXStar, sweep.format), NumberCell(spread.sdXStar, sweep.format),
             NumberCell(spread.meanXStarSe, sweep.format));
}

// A missing figure adds nothing, not even a separator; the caller writes the commas, so the
// columns stay in place.
void Field(QByteArray& out, const std::optional<double>& v) {
    if (v) {
        AppendNumber(out, *v);
    }
}

void JsonNumber(QByteArray& out, const std::optional<double>& v) {
    if (v) {
        AppendNumber(out, *v);
    } else {
        out += "null";
    }
}

// A JSON value of the settings' object: a number, an array of numbers, a text
// or a switch.
void JsonValue(QByteArray& out, const QJsonValue& v, int indent) {
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        out += "[\n";
        for (qsizetype i = 0; i < a.size(); ++i) {
            out += QByteArray(indent + 4, ' ');
            JsonValue(out, a[i], indent + 4);
            out += i + 1 < a.size() ? ",\n" : "\n";
        }
        out += QByteArray(indent, ' ') + ']';
    } else {
        AppendJsonScalar(out, v);
    }
}

}  // namespace

QString SweepFigureCaption(SweepFigure figure) {
    // There is no default branch, so a compiler can warn when a new figure has no caption; the
    // empty text after the switch serves a value outside the enumeration.
    switch (figure) {
        case SweepFigure::Passes:
            return SweepTexts::tr("Проходов");
        case SweepFigure::XStar:
            return SweepTexts::tr("x*");
        case SweepFigure::XStarSe:
            return SweepTexts::tr("se(x*)");
        case SweepFigure::TrackingError:
            return SweepTexts::tr("Ошибка слежения x* − x_opt");
        case SweepFigure::SearchLoss:
            return SweepTexts::tr("Потери на поиск");
    }
    return {};
}

QString SweepPlotCaption(const SweepResult& sweep) {
    return SweepTexts::tr("%1 в зависимости от %2")
        .arg(SweepFigureCaption(sweep.figure), sweep.name);
}

void WriteSweepText(const SweepResult& sweep, const ReportWriter& write) {
    // The header is a line like the others, so it counts towards the widths and lines.first()
    // exists even for a series without rows.
    QList<QStringList> lines{Header(sweep)};
    for (const SweepRow& row : sweep.rows) {
        lines << Cells(sweep, row);
    }
    // Every column as wide as its widest text, two spaces apart; the last not padded.
    const qsizetype columns = lines.first().size();
    QList<qsizetype> widths(columns, 0);
    for (const QStringList& line : lines) {
        for (qsizetype c = 0; c < columns; ++c) {
            widths[c] = std::max(widths[c], line[c].size());
        }
    }
    QString out = Title(sweep) + u'\n' + SettingsLine(SharedOptions(sweep)) + u'\n' +
                  MessagesLine(sweep.settings.messages) + QStringLiteral("\n\n");
    for (const QStringList& line : lines) {
        QString text = QStringLiteral("  ");
        for (qsizetype c = 0; c < columns; ++c) {
            // With a widest text of 5 characters a column takes 7. The last column is left as it
            // is, so a long ending adds no trailing spaces to the other lines.
            text += c + 1 < columns ? line[c].leftJustified(widths[c] + 2) : line[c];
        }
        out += text + u'\n';
    }
    if (sweep.OverSeeds()) {
        out += u'\n' + SpreadText(sweep) + u'\n';
    }
    write(out.toUtf8());
}

void WriteSweepCsv(const SweepResult& sweep, const ReportWriter& write) {
    QByteArray out = "value,passes,ending,x_star,x_star_se,tracking_error,search_loss,reliable\r\n";
    for (const SweepRow& row : sweep.rows) {
        AppendNumber(out, row.value);
        out += ',' + QByteArray::number(row.passes) + ',';
        // A run stopped by the time limit has no ending and leaves the field empty, where the text
        // table puts words for it.
        if (row.ending) {
            AppendCsvField(out, *row.ending);
        }
        // This order must follow the names in the header line above, as nothing else ties a figure
        // to its column.
        for (const auto& v : {row.xStar, row.xStarSe, row.trackingError, row.searchLoss}) {
            out += ',';
            Field(out, v);
        }
        out += ',';
        // The check comes first because ReliableJson would write null, while an unknown value is
        // an empty field in the CSV.
        if (row.reliable) {
            out += ReliableJson(row);
        }
        out += "\r\n";
    }
    write(out);
}

void WriteSweepJson(const SweepResult& sweep, const ReportWriter& write) {
    QByteArray out = "{\n    \"settings\": {\n";
    const QJsonObject settings = ReportedSettingsToJson(sweep.settings);
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        out += "        ";
        AppendJsonString(out, it.key());
        out += ": ";
        JsonValue(out, it.value(), 8);
        // JSON allows no comma after the last member, so the next iterator is compared with the
        // end before one is written.
        out += std::next(it) != settings.end() ? ",\n" : "\n";
    }
    out += "    },\n    \"sweep\": ";
    AppendJsonString(out, sweep.name);
    out += ",\n    \"runs\": [";
    for (size_t i = 0; i < sweep.rows.size(); ++i) {
        const SweepRow& row = sweep.rows[i];
        // The separator goes before each run, not after it: the first only breaks the line after
        // the bracket. A series without rows therefore closes at once as [].
        out += i == 0 ? "\n" : ",\n";
        out += "        {\n            \"value\": ";
        AppendNumber(out, row.value);
        out += ",\n            \"passes\": " + QByteArray::number(row.passes);
        out += ",\n            \"ending\": ";
        if (row.ending) {
            AppendJsonString(out, *row.ending);
        } else {
            out += "null";
        }
        out += ",\n            \"x_star\": ";
        JsonNumber(out, row.xStar);
        out += ",\n            \"x_star_se\": ";
        JsonNumber(out, row.xStarSe);
        out += ",\n            \"tracking_error\": ";
        JsonNumber(out, row.trackingError);
        out += ",\n            \"search_loss\": ";
        JsonNumber(out, row.searchLoss);
        out += ",\n            \"reliable\": " + ReliableJson(row);
        out += "\n        }";
    }
    out += sweep.rows.empty() ? "]" : "\n    ]";
    if (sweep.OverSeeds()) {
        const SweepSpread spread = SpreadOf(sweep.rows);
        out += ",\n    \"spread\": {\n        \"runs\": " + QByteArray::number(spread.runs);
        out += ",\n        \"x_star_mean\": ";
        JsonNumber(out, spread.meanXStar);
        out += ",\n        \"x_star_sd\": ";
        JsonNumber(out, spread.sdXStar);
        out += ",\n        \"x_star_se_mean\": ";
        JsonNumber(out, spread.meanXStarSe);
        out += "\n    }";
    }
    out += "\n}\n";
    write(out);
}

ReportDocument SweepReportDocument(const SweepResult& sweep, const ReportHeader& header,
                                   const QList<ReportPicture>& pictures) {
    ReportDocument doc;
    doc.title = DocumentTitleOf(sweep);
    // The reference points into doc.blocks and holds only until the next add, since appending can
    // move the blocks. Each caller fills its block before adding another.
    const auto add = [&doc](ReportBlock::Kind kind) -> ReportBlock& {
        doc.blocks.append(ReportBlock{});
        doc.blocks.last().kind = kind;
        return doc.blocks.last();
    };
    const auto heading = [&](int level, const QString& text) {
        ReportBlock& b = add(ReportBlock::Kind::Heading);
        b.level = level;
        b.text = text;
    };
    const auto paragraph = [&](const QString& label, const QString& text) {
        ReportBlock& b = add(ReportBlock::Kind::Paragraph);
        b.label = label;
        b.text = text;
    };
    heading(1, doc.title);
    paragraph(ProgramLabel(), ProgramName());
    // An empty version drops the whole paragraph, so no label stands without a value.
    if (!header.version.isEmpty()) {
        paragraph(VersionLabel(), header.version);
    }
    paragraph(DateTitle(), QLocale(ReportLocaleName()).toString(header.when, QLocale::LongFormat));

    heading(2, SettingsTitle());
    ReportTable settings = SettingsReportTable(sweep.settings, sweep.format);
    // The swept setting's own value is none of the runs': its row says so. The
    // table lists the reported rows, not every row of the settings table.
    const std::vector<const SettingRow*> listed = ReportedSettingRows(sweep.settings);
    for (qsizetype r = 0; r < settings.rows.size(); ++r) {
        // `listed` and the table's rows are walked by one index, so both must hold the same
        // settings in the same order; otherwise the note lands on another setting or the index
        // runs past the end of `listed`.
        if (QLatin1String(listed[static_cast<size_t>(r)]->name) == sweep.name) {
            settings.rows[r][1] = SweepTexts::tr("по строкам таблицы ниже");
        }
    }
    add(ReportBlock::Kind::Table).table = settings;

    heading(2, Title(sweep));
    ReportTable runs;
    runs.header = Header(sweep);
    for (qsizetype c = 0; c < runs.header.size(); ++c) {
        // All columns but the last two, the reliability mark and the ending, are numeric: with
        // eight columns, 0 to 5 are and 6 and 7 are not. A column added at the end of Header
        // shifts this boundary.
        runs.numeric << (c + 2 < runs.header.size());
    }
    for (const SweepRow& row : sweep.rows) {
        runs.rows << Cells(sweep, row);
    }
    add(ReportBlock::Kind::Table).table = runs;
    if (sweep.OverSeeds()) {
        paragraph({}, SpreadText(sweep));
    }
    for (int i = 0; i < pictures.size(); ++i) {
        ReportBlock& b = add(ReportBlock::Kind::Picture);
        // The block stores the picture's index in `pictures`, not the picture, so the document has
        // to be used with that list in the same order.
        b.picture = i;
        b.text = pictures[i].caption;
    }
    return doc;
}
