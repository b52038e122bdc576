#include "report/html_report.h"

#include <QLocale>

#include "core/number_text.h"
#include "core/pass_texts.h"
#include "core/run_texts.h"
#include "core/settings.h"

namespace {

QString Html(const QString& text) {
    return text.toHtmlEscaped();
}

// What a cell shows when it has no text.
QString Dash() {
    return QStringLiteral("—");
}

template <typename Cells>
QString Row(const Cells& cells, bool header = false) {
    const QString tag = header ? QStringLiteral("th") : QStringLiteral("td");
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells) {
        row += QStringLiteral("<%1>%2</%1>").arg(tag, cell.isEmpty() ? Dash() : Html(cell));
    }
    return row + QStringLiteral("</tr>\n");
}

QString Table(const QString& body) {
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n") + body +
           QStringLiteral("</table>\n");
}

QString RowsTable(const TextRows& rows) {
    QString body;
    for (const auto& row : rows) {
        body += Row(row);
    }
    return Table(body);
}

QString MatrixPart(const std::optional<Matrix3>& m, const NumberFormat& f) {
    return m ? RowsTable(MatrixRows(*m, f)) : Dash();
}

QString SamplesTable(const PassRecord& pass, const NumberFormat& f) {
    // The table's columns with t after the row number.
    QStringList headers = SampleHeaders();
    headers.insert(1, QStringLiteral("t"));
    QString body = Row(headers, true);
    for (const Sample& s : pass.samples) {
        QStringList cells = SampleRowTexts(s);
        cells.insert(1, NumberToText(s.t, f));
        body += Row(cells);
    }
    return Table(body);
}

QString DeterminantPart(const std::optional<ReportedDeterminant>& det) {
    if (!det) {
        return Dash();
    }
    if (!det->error.isEmpty()) {
        return Html(det->error);
    }
    QString out = Html(det->text) + QStringLiteral(", ") + Html(det->verdict);
    if (!det->shownInBox) {
        out += QStringLiteral(" <i>(") + Html(DeterminantForReportNote()) + QStringLiteral(")</i>");
    }
    return out;
}

// The statistics table and X* with its standard error, or a dash for a pass
// without them.
QString StatsPart(const ReportedFit& fit, const NumberFormat& f) {
    if (!fit.stats || !fit.edits) {
        return Dash();
    }
    QString body;
    for (const auto& row : StatsRows(*fit.stats, f)) {
        body += Row(row);
    }
    return Table(body) + QStringLiteral("<p>%1</p>\n")
                             .arg(Html(ValueWithError(CoefficientNames()[3], (*fit.edits)[3],
                                                      fit.stats->xStarSe, f)));
}

QString PassSection(int number, const PassRecord& pass, const NumberFormat& f) {
    QString out = QStringLiteral("<h2>%1</h2>\n").arg(Html(PassTitle(number)));
    out += QStringLiteral("<h3>%1</h3>\n").arg(Html(SamplesTitle())) + SamplesTable(pass, f);
    if (!pass.fitted) {
        return out;
    }
    const ReportedFit fit = ReportFit(pass.fit, f);
    out += QStringLiteral("<h3>%1</h3>\n").arg(Html(MatrMTitle())) + MatrixPart(fit.matrM, f);
    out += QStringLiteral("<h3>%1</h3>\n").arg(Html(ObratMTitle())) + MatrixPart(fit.obratM, f);
    out += QStringLiteral("<p><b>%1</b> %2</p>\n")
               .arg(Html(DeterminantTitle()), DeterminantPart(fit.determinant));
    out += QStringLiteral("<h3>%1</h3>\n").arg(Html(CheckTitle())) +
           RowsTable(fit.check.value_or(TextRows{}));
    out += Table(Row(CoefficientNames(), true) + Row(fit.edits.value_or(std::array<QString, 4>{})));
    out += QStringLiteral("<h3>%1</h3>\n").arg(Html(StatsTitle())) + StatsPart(fit, f);
    if (!fit.error.isEmpty()) {
        out += QStringLiteral("<p><b>%1</b> %2</p>\n").arg(Html(ErrorTitle()), Html(fit.error));
    }
    return out;
}

}  // namespace

QString RunReportHtml(const RunRecord& run, const QDateTime& when,
                      const QList<ReportPicture>& pictures,
                      const std::function<QString(int)>& imageSource) {
    const QString title = DocumentTitle();
    QString out = QStringLiteral(
                      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                      "<title>%1</title>\n<style>\n"
                      "@page { size: A4; margin: 15mm; }\n"
                      "body { font-family: sans-serif; font-size: 10pt; }\n"
                      "table { border-collapse: collapse; margin: 4pt 0; }\n"
                      "td, th { padding: 2pt 6pt; text-align: left; }\n"
                      "h2 { page-break-before: auto; }\n"
                      "img { max-width: 100%; }\n"
                      "</style></head><body>\n")
                      .arg(Html(title));
    out += QStringLiteral("<h1>%1</h1>\n").arg(Html(title));
    out += QStringLiteral("<p>%1 %2</p>\n")
               .arg(Html(DateTitle()), Html(QLocale().toString(when, QLocale::LongFormat)));

    out += QStringLiteral("<h2>%1</h2>\n").arg(Html(SettingsTitle()));
    QString settings = Row(QStringList{SettingNameTitle(), SettingValueTitle()}, true);
    for (const auto& [name, value] : DescribeSettings(run.settings)) {
        settings += Row(QStringList{name, value});
    }
    // The switch С сообщениями, which the command line leaves to --messages.
    settings +=
        Row(QStringList{QStringLiteral("messages"),
                        run.settings.messages ? QStringLiteral("on") : QStringLiteral("off")});
    out += Table(settings);

    out += QStringLiteral("<h2>%1</h2>\n<p>%2</p>\n")
               .arg(Html(EndingTitle()), Html(RunEndingText(run.ending)));

    for (size_t p = 0; p < run.passes.size(); ++p) {
        out += PassSection(static_cast<int>(p) + 1, run.passes[p], run.format);
    }

    out += QStringLiteral("<h2>%1</h2>\n").arg(Html(ChartsTitle()));
    for (int i = 0; i < pictures.size(); ++i) {
        out +=
            QStringLiteral("<p>%1<br><img src=\"%2\" width=\"%3\" height=\"%4\" alt=\"%1\"></p>\n")
                .arg(Html(pictures[i].caption), Html(imageSource(i)))
                .arg(pictures[i].width)
                .arg(pictures[i].height);
    }
    return out + QStringLiteral("</body></html>\n");
}

QByteArray RunReportHtmlFile(const RunRecord& run, const QDateTime& when,
                             const QList<ReportPicture>& pictures) {
    auto dataUri = [&](int i) {
        return QStringLiteral("data:image/png;base64,") +
               QString::fromLatin1(pictures[i].png.toBase64());
    };
    return RunReportHtml(run, when, pictures, dataUri).toUtf8();
}
