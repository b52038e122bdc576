#include "window/run_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <optional>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/settings.h"

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("RunDocument", text);
}

QString Html(const QString& text) {
    return text.toHtmlEscaped();
}

QString Dash() {
    return QStringLiteral("—");
}

QString Row(const QStringList& cells, bool header = false) {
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

// Neither a normal matrix (its element (1, 1) counts the rows) nor an inverse is
// all zeros, so an all-zero matrix is one that the fit did not get to.
bool Computed(const Matrix3& m) {
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (m(i, j) != 0.0) {
                return true;
            }
        }
    }
    return false;
}

QString MatrixTable(const Matrix3& m, const NumberFormat& f) {
    QString body;
    for (int i = 1; i <= 3; ++i) {
        body += Row({NumberToText(m(i, 1), f), NumberToText(m(i, 2), f), NumberToText(m(i, 3), f)});
    }
    return Table(body);
}

QString SamplesTable(const PassRecord& pass, const NumberFormat& f) {
    const QStringList headers = SampleTable::Headers();
    QString body = Row({headers.at(SampleColumn::kNumber), QStringLiteral("t"),
                        headers.at(SampleColumn::kQ), headers.at(SampleColumn::kOne),
                        headers.at(SampleColumn::kX), headers.at(SampleColumn::kX2)},
                       true);
    for (const Sample& s : pass.samples) {
        body += Row({QString::number(s.row), NumberToText(s.t, f), s.qText, QStringLiteral("1"),
                     s.xText, s.x2Text});
    }
    return Table(body);
}

// The determinant as the box showed it; with the box off, or when the inversion
// stopped before it, worked out for the report from Matr_M.
QString DeterminantPart(const PassFit& fit, const NumberFormat& f) {
    std::optional<DeterminantReport> report = fit.determinant;
    QString note;
    if (!report && Computed(fit.Matr_M)) {
        try {
            report = ReportDeterminant(fit.Matr_M, f);
            note = Tr("вычислен для отчёта, в прогоне окно не показывалось");
        } catch (const Exception& e) {
            return Html(e.Message());
        }
    }
    if (!report) {
        return Dash();
    }
    QString out = Html(report->text) + QStringLiteral(", ") + Html(report->verdict);
    if (!note.isEmpty()) {
        out += QStringLiteral(" <i>(") + Html(note) + QStringLiteral(")</i>");
    }
    return out;
}

QString PassSection(int number, const PassRecord& pass, const NumberFormat& f) {
    const PassFit& fit = pass.fit;
    QString out = QStringLiteral("<h2>%1</h2>\n").arg(Html(Tr("Проход %1").arg(number)));
    out +=
        QStringLiteral("<h3>%1</h3>\n").arg(Html(Tr("Исходные значения"))) + SamplesTable(pass, f);
    if (!pass.fitted) {
        return out;
    }
    out += QStringLiteral("<h3>Matr_M</h3>\n") +
           (Computed(fit.Matr_M) ? MatrixTable(fit.Matr_M, f) : Dash());
    out += QStringLiteral("<h3>Obrat_M</h3>\n") +
           (Computed(fit.Obrat_M) ? MatrixTable(fit.Obrat_M, f) : Dash());
    out += QStringLiteral("<p><b>%1</b> %2</p>\n")
               .arg(Html(Tr("Определитель Matr_M:")), DeterminantPart(fit, f));

    // The check table as the window shows it: cell (column c, row r) in row r.
    out += QStringLiteral("<h3>%1</h3>\n").arg(Html(Tr("Результат перемножения матриц")));
    QString check;
    for (int r = 0; r < 3; ++r) {
        check += Row({fit.check[0][r], fit.check[1][r], fit.check[2][r]});
    }
    out += Table(check);

    std::array<QString, 4> texts;
    if (fit.model) {
        texts = fit.model->Texts(f);
    }
    out += Table(Row({QStringLiteral("Q0"), QStringLiteral("Q1"), QStringLiteral("Q2"),
                      QStringLiteral("X*")},
                     true) +
                 Row({texts[0], texts[1], texts[2], texts[3]}));
    if (!fit.errorMessage.isEmpty()) {
        out += QStringLiteral("<p><b>%1</b> %2</p>\n")
                   .arg(Html(Tr("Ошибка:")), Html(ErrorBoxText(fit.errorMessage)));
    }
    return out;
}

}  // namespace

QString RunDocumentHtml(const RunRecord& run, const QDateTime& when,
                        const QList<ReportChart>& charts,
                        const std::function<QString(int)>& imageSource) {
    const QString title = Tr("Поиск экстремума: отчёт о прогоне");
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
               .arg(Html(Tr("Дата:")), Html(QLocale().toString(when, QLocale::LongFormat)));

    out += QStringLiteral("<h2>%1</h2>\n").arg(Html(Tr("Настройки")));
    QString settings = Row({Tr("Параметр"), Tr("Значение")}, true);
    for (const auto& [name, value] : DescribeSettings(run.settings)) {
        settings += Row({name, value});
    }
    // The switch С сообщениями, which the command line leaves to --messages.
    settings += Row({QStringLiteral("messages"),
                     run.settings.messages ? QStringLiteral("on") : QStringLiteral("off")});
    out += Table(settings);

    out += QStringLiteral("<h2>%1</h2>\n<p>%2</p>\n")
               .arg(Html(Tr("Окончание прогона")), Html(RunEndingText(run.ending)));

    for (size_t p = 0; p < run.passes.size(); ++p) {
        out += PassSection(static_cast<int>(p) + 1, run.passes[p], run.format);
    }

    out += QStringLiteral("<h2>%1</h2>\n").arg(Html(Tr("Графики")));
    for (int i = 0; i < charts.size(); ++i) {
        out +=
            QStringLiteral("<p>%1<br><img src=\"%2\" width=\"%3\" height=\"%4\" alt=\"%1\"></p>\n")
                .arg(Html(charts[i].caption), Html(imageSource(i)))
                .arg(charts[i].image.width())
                .arg(charts[i].image.height());
    }
    return out + QStringLiteral("</body></html>\n");
}

QByteArray RunDocumentHtmlFile(const RunRecord& run, const QDateTime& when,
                               const QList<ReportChart>& charts) {
    auto dataUri = [&](int i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        charts[i].image.save(&buffer, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    };
    return RunDocumentHtml(run, when, charts, dataUri).toUtf8();
}

void WriteRunDocumentPdf(QIODevice& device, const RunRecord& run, const QDateTime& when,
                         const QList<ReportChart>& charts) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(Tr("Поиск экстремума: отчёт о прогоне"));
    writer.setCreator(QCoreApplication::applicationName());

    QTextDocument document;
    auto resourceName = [](int i) { return QStringLiteral("chart%1.png").arg(i + 1); };
    for (int i = 0; i < charts.size(); ++i) {
        document.addResource(QTextDocument::ImageResource, QUrl(resourceName(i)),
                             QVariant(charts[i].image));
    }
    document.setHtml(RunDocumentHtml(run, when, charts, resourceName));
    document.print(&writer);
}
