/*
 * Turns a run into text, CSV or JSON. The text sink writes its head on construction and then one
 * piece per event, so earlier pieces are already handed on when a later step fails. The CSV and
 * JSON functions work from a finished record instead and return the whole report as UTF-8 bytes.
 * Both give each sample twice, as plain numbers and as the cell texts stored with it, while the
 * text report prints the stored texts alone.
 */
#include "report/run_report.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/settings.h"

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("RunReport", text);
}

// A text longer than `width` is kept whole, not cut, so the cells after it on that line shift to
// the right.
QString Pad(const QString& text, int width) {
    return text.leftJustified(width);
}

// One indented line of cells, each padded to `width`, without trailing spaces.
QString CellLine(const QStringList& cells, int width) {
    QString line = QStringLiteral("  ");
    for (const QString& cell : cells) {
        line += Pad(cell, width);
    }
    // The indent goes too when all cells are empty, which leaves a bare newline.
    while (line.endsWith(u' ')) {
        line.chop(1);
    }
    return line + u'\n';
}

// Matrix3 is indexed from 1 here, unlike the check table, whose indices start at 0.
QString MatrixLines(const Matrix3& m, const NumberFormat& f) {
    QString out;
    for (int i = 1; i <= 3; ++i) {
        out += CellLine(
            {NumberToText(m(i, 1), f), NumberToText(m(i, 2), f), NumberToText(m(i, 3), f)}, 24);
    }
    return out;
}

// The check table as the window shows it: row by row, cell (column, row).
QString CheckLines(const CheckTexts& check) {
    QString out;
    for (int r = 0; r < 3; ++r) {
        out += CellLine({check[0][r], check[1][r], check[2][r]}, 14);
    }
    return out;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 1,5 becomes "1,5" and a"b becomes "a""b". Other texts pass unchanged.
QString CsvField(const QString& text) {
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r')) {
        QString quoted = text;
        quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + quoted + u'"';
    }
    return text;
}

QJsonArray MatrixJson(const Matrix3& m) {
    QJsonArray rows;
    for (int i = 1; i <= 3; ++i) {
        rows.append(QJsonArray{m(i, 1), m(i, 2), m(i, 3)});
    }
    return rows;
}

}  // namespace

// The head is written here, before any event arrives, so `write` must be ready to take text when
// the sink is built. The body calls write_, since the parameter has been moved from.
TextReportSink::TextReportSink(const RunSettings& settings, const NumberFormat& format,
                               std::function<void(const QString&)> write)
    : write_(std::move(write)), format_(format) {
    QStringList described;
    for (const auto& [name, value] : DescribeSettings(settings)) {
        described << QStringLiteral("--%1 %2").arg(name, value);
    }
    write_(Tr("Прогон поиска экстремума") + u'\n' + Tr("Настройки:") + u' ' + described.join(u' ') +
           u'\n' + Tr("Сообщения:") + u' ' + (settings.messages ? Tr("да") : Tr("нет")) + u'\n');
}

void TextReportSink::SampleTaken(const Sample& s) {
    QString out;
    // The pass heading and the column captions come with the first row, so a pass without samples
    // gets neither from this method.
    if (s.row == 1) {
        const QStringList headers = SampleTable::Headers();
        out += u'\n' + Tr("Проход %1").arg(s.pass) + u'\n';
        out += QStringLiteral("  ") + Pad(headers.at(0), 6) + Pad(headers.at(1), 22) +
               Pad(headers.at(2), 8) + Pad(headers.at(3), 22) + headers.at(4) + u'\n';
    }
    out += QStringLiteral("  ") + Pad(QString::number(s.row), 6) + Pad(s.qText, 22) +
           Pad(QStringLiteral("1"), 8) + Pad(s.xText, 22) + s.x2Text + u'\n';
    write_(out);
}

void TextReportSink::PassFitted(int /*pass*/, const PassFit& fit) {
    QString out;
    out += QStringLiteral("Matr_M:\n") + MatrixLines(fit.Matr_M, format_);
    out += QStringLiteral("Obrat_M:\n") + MatrixLines(fit.Obrat_M, format_);
    // The determinant as its box shows it, whether or not the run showed the box.
    try {
        // A determinant stored by the run is reused; otherwise it is computed now from Matr_M.
        // That computation can throw, and the catch prints the error's text in place of the value,
        // so the check table and the coefficients below are still written.
        const DeterminantReport det =
            fit.determinant ? *fit.determinant : ReportDeterminant(fit.Matr_M, format_);
        out += Tr("Определитель Matr_M:") + u' ' + det.text + QStringLiteral(" (") + det.verdict +
               QStringLiteral(")\n");
    } catch (const Exception& e) {
        out += Tr("Определитель Matr_M:") + u' ' + ErrorBoxText(e.Message()) + u'\n';
    }
    out += Tr("Результат перемножения матриц:") + u'\n' + CheckLines(fit.check);
    if (fit.model) {
        const std::array<QString, 4> edits = fit.model->Texts(format_);
        out += QStringLiteral("Q0 = %1\nQ1 = %2\nQ2 = %3\nX* = %4\n")
                   .arg(edits[0], edits[1], edits[2], edits[3]);
    }
    write_(out);
}

void TextReportSink::ShowMessage(const QString& text) {
    QString indented = text;
    // Each line of the message gets its own bar: a text of two lines, a and b, comes out as "  |
    // a" and then "  | b".
    indented.replace(u'\n', QStringLiteral("\n  | "));
    write_(Tr("Сообщение:") + QStringLiteral("\n  | ") + indented + u'\n');
}

void TextReportSink::RunEnded(const RunRecord& record) {
    write_(u'\n' + RunEndingText(record.ending) + u'\n');
}

QByteArray CsvReport(const RunRecord& record) {
    QString out = QStringLiteral("pass,t,x,q,q_text,x_text,x2_text\r\n");
    for (const PassRecord& pass : record.passes) {
        for (const Sample& s : pass.samples) {
            // The cell texts go through CsvField because they may hold a decimal comma; the plain
            // numbers are joined without quoting, so ShortestText must not give a comma.
            out += QStringList{QString::number(s.pass), ShortestText(s.t), ShortestText(s.x),
                               ShortestText(s.q),       CsvField(s.qText), CsvField(s.xText),
                               CsvField(s.x2Text)}
                       .join(u',') +
                   QStringLiteral("\r\n");
        }
    }
    return out.toUtf8();
}

QByteArray JsonReport(const RunRecord& record) {
    QJsonArray passes;
    for (const PassRecord& pass : record.passes) {
        QJsonArray samples;
        for (const Sample& s : pass.samples) {
            // QJsonDocument writes a number that is not finite as null, so these three values can
            // come out as null while the cells beside them still hold text.
            samples.append(QJsonObject{
                {QStringLiteral("t"), s.t},
                {QStringLiteral("x"), s.x},
                {QStringLiteral("q"), s.q},
                {QStringLiteral("cells"), QJsonObject{{QStringLiteral("q"), s.qText},
                                                      {QStringLiteral("x"), s.xText},
                                                      {QStringLiteral("x2"), s.x2Text}}},
            });
        }
        QJsonValue fit = QJsonValue::Null;
        // A fit that did not complete stays null as a whole, even if some of its matrices were
        // computed. The model is dereferenced below, so Completed() has to imply that it is set.
        if (pass.fitted && pass.fit.Completed()) {
            QJsonArray check;
            for (int r = 0; r < 3; ++r) {
                // fit.check is stored by column, so the indices are swapped to make each inner
                // array a row of the table.
                check.append(
                    QJsonArray{pass.fit.check[0][r], pass.fit.check[1][r], pass.fit.check[2][r]});
            }
            const std::array<QString, 4> edits = pass.fit.model->Texts(record.format);
            QJsonObject f{
                {QStringLiteral("matr_m"), MatrixJson(pass.fit.Matr_M)},
                {QStringLiteral("obrat_m"), MatrixJson(pass.fit.Obrat_M)},
                {QStringLiteral("check"), check},
                {QStringLiteral("edits"), QJsonArray{edits[0], edits[1], edits[2], edits[3]}},
            };
            // Without a stored determinant the key is absent, not null, and nothing is computed
            // here, unlike in the text report.
            if (pass.fit.determinant) {
                f[QStringLiteral("determinant")] = pass.fit.determinant->text;
            }
            fit = f;
        }
        passes.append(
            QJsonObject{{QStringLiteral("samples"), samples}, {QStringLiteral("fit"), fit}});
    }
    QJsonArray boxes;
    for (const QString& text : record.messages) {
        boxes.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("message")},
                                 {QStringLiteral("text"), text}});
    }
    // The ending is null for a run that ended without an error; its ending text is not written. An
    // error's text appears twice, here and as the last box after the messages.
    QJsonValue ending = QJsonValue::Null;
    if (record.error) {
        ending = ErrorBoxText(record.ending);
        boxes.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("error")},
                                 {QStringLiteral("text"), ending}});
    }
    // QJsonObject keeps its keys sorted, so the output begins with "boxes" and ends with
    // "settings", whatever the order given here.
    const QJsonObject root{{QStringLiteral("settings"), SettingsToJson(record.settings)},
                           {QStringLiteral("passes"), passes},
                           {QStringLiteral("boxes"), boxes},
                           {QStringLiteral("ending"), ending}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
