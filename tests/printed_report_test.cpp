// The printed report of the default run as a user gets it: from
// `extremum --run --format pdf|html` with no display, and from the window's
// Ctrl+S. The PDF is read back with pdftotext and pdfinfo (poppler-utils), the
// HTML with an XML reader.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/fit/pass_texts.h"
#include "core/fit/sample_table.h"
#include "core/fit/search_run.h"
#include "core/number_text.h"
#include "core/output_file.h"
#include "core/perturbation/perturbation_run.h"
#include "core/run_texts.h"
#include "core/settings.h"
#include "report/protocol_check.h"
#include "report/report_document.h"
#include "tests/box_watcher.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "window/main_form.h"
#include "window/run_document.h"
#include "window/save_actions.h"
#include "window/summary_plot.h"

namespace {

// The run of `extremum --run` with these options: messages off, numbers with '.'.
RunRecord RunOf(const QList<std::pair<QString, QString>>& options = {}) {
    RunSettings settings;
    settings.messages = false;
    for (const auto& [name, value] : options) {
        EXPECT_EQ(ApplySetting(settings, name, value), QString());
    }
    SampleTable table(settings.samplesPerPass, NumberFormat::FromLocale(QLocale::c()));
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink sink;
    return RunSearch(settings, table, sink);
}

// Every number text the run shows, for each pass: the samples, the matrices,
// the determinant, the check product, Q0-X* and the statistics as the printed
// report shows them.
QStringList RunNumbers(const RunRecord& run) {
    QStringList numbers;
    for (const PassRecord& pass : run.passes) {
        for (const Sample& s : pass.samples) {
            numbers << NumberToText(s.t, run.format) << s.qText << s.xText << s.x2Text;
        }
        if (!pass.fitted) {
            continue;
        }
        const ReportedFit fit = ReportFit(pass.fit, run.format);
        for (const auto& m : {fit.matrM, fit.obratM}) {
            if (m) {
                for (const auto& row : MatrixRows(*m, run.format)) {
                    numbers.append(QStringList(row.begin(), row.end()));
                }
            }
        }
        if (fit.determinant && !fit.determinant->text.isEmpty()) {
            numbers << fit.determinant->text;
        }
        for (const auto& row : fit.check.value_or(TextRows{})) {
            numbers.append(QStringList(row.begin(), row.end()));
        }
        if (fit.edits) {
            numbers.append(QStringList(fit.edits->begin(), fit.edits->end()));
        }
        if (fit.stats) {
            for (const auto& row : StatsRows(*fit.stats, run.format, StatPrecision::Readable)) {
                if (row[0] != ReliabilityLabel()) {  // a word, not a number
                    numbers << row[1];
                }
            }
        }
    }
    numbers.removeAll(QString());
    numbers.removeAll(UndefinedText());
    return numbers;
}

QString Program() {
    return QStringLiteral(EXTREMUM_PROGRAM);
}

struct PdfRead {
    QStringList pages;  // pdftotext -layout, page by page
    QString info;       // pdfinfo
};

PdfRead ReadPdf(const QString& path) {
    const ProgramResult text =
        RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"},
                   {QStringLiteral("LC_ALL=C.UTF-8")});
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    const ProgramResult info = RunProgram(QStringLiteral("pdfinfo"), {path});
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    QStringList pages = QString::fromUtf8(text.out).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return {pages, QString::fromUtf8(info.out)};
}

// What every printed report of the default run must show: A4 pages numbered
// "стр. N из M", each number of the run whole on one line, the headings, and no
// heading as the last line of a page.
void ExpectHandout(const PdfRead& pdf, const RunRecord& run) {
    static const QRegularExpression a4(QStringLiteral("Page size:\\s+595 x 842 pts \\(A4\\)"));
    EXPECT_TRUE(a4.match(pdf.info).hasMatch()) << pdf.info.toStdString();
    const qsizetype pageCount = pdf.pages.size();
    ASSERT_GE(pageCount, 2);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)\n"));
    EXPECT_EQ(pages.match(pdf.info).captured(1), QString::number(pageCount))
        << pdf.info.toStdString();

    QStringList headings = {DocumentTitle(), SettingsTitle(), SummaryTitle(), EndingTitle(),
                            SamplesTitle(),  MatrMTitle(),    ObratMTitle(),  CheckTitle(),
                            StatsTitle(),    ChartsTitle()};
    for (size_t p = 1; p <= run.passes.size(); ++p) {
        headings << PassTitle(static_cast<int>(p));
    }
    QSet<QString> words;
    QSet<QString> lines;
    for (qsizetype p = 0; p < pageCount; ++p) {
        QStringList pageLines;
        for (const QString& line : pdf.pages[p].split(u'\n')) {
            if (!line.trimmed().isEmpty()) {
                pageLines << line.trimmed();
            }
        }
        ASSERT_GE(pageLines.size(), 2) << "page " << p + 1;
        EXPECT_EQ(pageLines.last(), PageFooter(QString::number(p + 1), QString::number(pageCount)));
        EXPECT_FALSE(headings.contains(pageLines[pageLines.size() - 2]))
            << "a heading at the foot of page " << p + 1 << ": "
            << pageLines[pageLines.size() - 2].toStdString();
        for (const QString& line : pageLines) {
            lines << line;
            for (QString word : line.split(u' ', Qt::SkipEmptyParts)) {
                if (word.endsWith(u',')) {
                    word.chop(1);  // the determinant's text before its verdict
                }
                words << word;
            }
        }
    }
    for (const QString& heading : headings) {
        EXPECT_TRUE(lines.contains(heading)) << heading.toStdString();
    }
    const QStringList numbers = RunNumbers(run);
    EXPECT_GT(numbers.size(), 100);
    for (const QString& number : numbers) {
        EXPECT_TRUE(words.contains(number)) << "not whole on one line: " << number.toStdString();
    }
}

// The pages' texts without the date, the one line in which two reports of the
// same run differ.
QStringList WithoutDate(const QStringList& pages) {
    QStringList out;
    for (const QString& page : pages) {
        QStringList kept;
        for (const QString& line : page.split(u'\n')) {
            if (!line.contains(DateTitle())) {
                kept << line;
            }
        }
        out << kept.join(u'\n');
    }
    return out;
}

class PrintedReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        SetPathChooser(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The window's Ctrl+S after one press of ПУСК with messages off, into `path`;
    // the window started with `settings`.
    void SaveFromWindow(const QString& path, const RunSettings& settings = {}) {
        SetPathChooser(
            [path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        TForm1 form(settings);
        ASSERT_TRUE(ShowAndActivate(&form));
        form.CheckBox1->setChecked(false);
        {
            BoxWatcher watcher;  // the error box at the run's end
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            ASSERT_FALSE(watcher.stuck);
        }
        ASSERT_TRUE(ShowAndActivate(&form));
        QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QFile::exists(path));
        // The pictures are drawn at the charts' size as built, whatever the
        // window's arrangement on this screen.
        chartSizes = {form.Chart1->RunImage().size(), form.Chart2->RunImage().size(),
                      form.Chart3->RunImage().size()};
    }

    // The pictures of the HTML report `html`, in order.
    static QList<QImage> HtmlPictures(const QByteArray& html) {
        QList<QImage> pictures;
        static const QRegularExpression src(
            QStringLiteral("src=\"data:image/png;base64,([^\"]*)\""));
        for (const QRegularExpressionMatch& m : src.globalMatch(QString::fromLatin1(html))) {
            pictures << QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG")
                            .convertToFormat(QImage::Format_RGB32);
        }
        return pictures;
    }

    QTemporaryDir dir;
    QList<QSize> chartSizes;
};

TEST_F(PrintedReportTest, PdfFromTheCommandLineAndFromTheWindow) {
    const RunRecord run = RunOf();
    ASSERT_EQ(run.passes.size(), 2u);

    const QString fromCli = Path("cli.pdf");
    const ProgramResult r =
        RunProgram(Program(), {"--run", "--format", "pdf", "--output", fromCli});
    EXPECT_EQ(r.status, 3) << r.err.toStdString();  // the run's own status
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const PdfRead cli = ReadPdf(fromCli);
    ExpectHandout(cli, run);

    const QString fromWindow = Path("window.pdf");
    SaveFromWindow(fromWindow);
    const PdfRead window = ReadPdf(fromWindow);
    ExpectHandout(window, run);
    EXPECT_EQ(WithoutDate(window.pages), WithoutDate(cli.pages));

    // The three charts as the window draws them: the same pictures in both,
    // as large as the window's charts.
    QList<QList<QImage>> charts;
    for (const QString& path : {fromCli, fromWindow}) {
        const QString prefix = path + QStringLiteral("-chart");
        const ProgramResult images =
            RunProgram(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, prefix});
        ASSERT_EQ(images.status, 0) << images.err.toStdString();
        QList<QImage>& pictures = charts.emplace_back();
        QList<QSize> sizes;
        for (int i = 0;
             QFile::exists(prefix + QStringLiteral("-%1.png").arg(i, 3, 10, QChar(u'0'))); ++i) {
            pictures << QImage(prefix + QStringLiteral("-%1.png").arg(i, 3, 10, QChar(u'0')))
                            .convertToFormat(QImage::Format_RGB32);
            sizes << pictures.last().size();
        }
        // The summary's plot first, on the first pages, then the charts.
        EXPECT_EQ(sizes, QList<QSize>{QSize(kSummaryPlotWidth, kSummaryPlotHeight)} + chartSizes)
            << path.toStdString();
    }
    EXPECT_TRUE(charts[0] == charts[1]);
}

// The summary's plot: X* of every pass with an estimate, and beside it the
// true top that its tracking error is measured from (X* less the error); a
// plant without a top draws X* alone, and a run without an estimate has no plot.
TEST_F(PrintedReportTest, SummaryPlotShowsEachEstimateBesideTheTop) {
    const QList<std::pair<QString, QString>> drifting = {
        {"threshold", "-1000000"}, {"fraction", "0.03"}, {"probe", "1"},
        {"samples", "20"},         {"time-limit", "60"}, {"drift", "0.02"}};
    const RunRecord run = RunOf(drifting);
    const SummaryPoints points = SummaryPlotPoints(run);
    ASSERT_GE(run.passes.size(), 5u);
    ASSERT_EQ(points.top.size(), static_cast<qsizetype>(run.passes.size()));
    qsizetype estimates = 0;
    for (size_t p = 0; p < run.passes.size(); ++p) {
        const PassFit& fit = run.passes[p].fit;
        if (!fit.model) {
            continue;
        }
        const QPointF& xStar = points.xStar.at(estimates++);
        EXPECT_EQ(xStar.x(), static_cast<double>(p + 1));
        // X* as its edit box shows it, to the box's fifteen digits.
        const double shown = std::stod(fit.model->Texts(NumberFormat{})[3].toStdString());
        EXPECT_NEAR(xStar.y(), shown, 1e-13 * std::max(1.0, std::fabs(shown)));
        ASSERT_TRUE(fit.stats && fit.stats->trackingError);
        EXPECT_NEAR(points.top.at(static_cast<qsizetype>(p)).y(),
                    xStar.y() - *fit.stats->trackingError, 1e-12);
    }
    EXPECT_EQ(estimates, points.xStar.size());
    // The top moves with the drift, a pass's worth of time each pass.
    EXPECT_GT(points.top.last().y(), points.top.first().y());
    ASSERT_TRUE(SummaryPlotPicture(run));
    EXPECT_TRUE(SummaryPlotPicture(run)->summary);

    const RunRecord noTop = RunOf({{"plant", "0,1,1"}});
    EXPECT_TRUE(SummaryPlotPoints(noTop).top.isEmpty());
    RunRecord none = run;
    for (PassRecord& pass : none.passes) {
        pass.fit.model.reset();
    }
    EXPECT_FALSE(SummaryPlotPicture(none));
}

// A pass of 60 samples with long numbers fills more than a page: every page
// its rows reach has the table's header above them, and no number is broken.
TEST_F(PrintedReportTest, ALongTableContinuesUnderItsHeader) {
    const QList<std::pair<QString, QString>> options = {
        {QStringLiteral("samples"), QStringLiteral("60")},
        {QStringLiteral("start-x"), QStringLiteral("-999999.123456789")}};
    const RunRecord run = RunOf(options);
    QStringList args = {"--run", "--format", "pdf", "--output", Path("long.pdf")};
    for (const auto& [name, value] : options) {
        args << QStringLiteral("--") + name << value;
    }
    const ProgramResult r = RunProgram(Program(), args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const PdfRead pdf = ReadPdf(Path("long.pdf"));
    ExpectHandout(pdf, run);

    QStringList header = SampleHeaders();
    header.insert(1, QStringLiteral("t"));
    int pagesWithRows = 0;
    for (const QString& page : pdf.pages) {
        bool underHeader = false;
        bool rows = false;
        for (const QString& line : page.split(u'\n')) {
            const QString simple = line.simplified();
            if (simple == header.join(u' ')) {
                underHeader = true;
            }
            const QStringList cells = simple.split(u' ', Qt::SkipEmptyParts);
            bool number = false;
            if (cells.size() == 6 && (cells[0].toInt(&number), number) && !rows) {
                rows = true;
                EXPECT_TRUE(underHeader) << "rows without the header above: " << line.toStdString();
            }
        }
        pagesWithRows += rows ? 1 : 0;
    }
    EXPECT_GE(pagesWithRows, 2);
}

// The HTML page: well-formed, its pictures the charts as data: URIs, no
// reference to anything outside it, and the one changed setting marked.
TEST_F(PrintedReportTest, HtmlIsOneWellFormedFile) {
    const ProgramResult r =
        RunProgram(Program(), {"--run", "--format", "html", "--probe", "1", "--lag", "off"});
    EXPECT_EQ(r.status, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("<!DOCTYPE html>"));

    QXmlStreamReader xml(r.out);
    QList<QSize> images;
    QString style;
    QString language;
    QStringList marked;  // the first cells of the rows that end in the mark
    QStringList row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QStringLiteral("tr")) {
            if (row.size() == 3 && row[2] == ChangedSettingMark()) {
                marked << row[0];
            }
            row.clear();
        }
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QStringLiteral("html")) {
            language = xml.attributes().value(QStringLiteral("lang")).toString();
        }
        if (xml.name() == QStringLiteral("style")) {
            style = xml.readElementText();
            continue;
        }
        if (xml.name() == QStringLiteral("td")) {
            row << xml.readElementText();
            continue;
        }
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name() == QStringLiteral("src") || a.name() == QStringLiteral("href")) {
                const QString uri = a.value().toString();
                ASSERT_TRUE(uri.startsWith(QStringLiteral("data:image/png;base64,")))
                    << uri.left(80).toStdString();
                images << QImage::fromData(QByteArray::fromBase64(uri.mid(22).toLatin1()), "PNG")
                              .size();
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    EXPECT_FALSE(style.contains(QStringLiteral("url("))) << style.toStdString();
    EXPECT_FALSE(style.contains(QStringLiteral("@import"))) << style.toStdString();
    // Page numbers "стр. N из M" from the page counters.
    EXPECT_TRUE(style.contains(
        QStringLiteral("content: \"стр. \" counter(page) \" из \" counter(pages) \"\";")))
        << style.toStdString();
    EXPECT_EQ(marked, QStringList({SettingCaption(*FindSetting("probe")),
                                   SettingCaption(*FindSetting("lag"))}));
    EXPECT_EQ(language, QStringLiteral("ru"));
    TForm1 form;
    EXPECT_EQ(images,
              QList<QSize>({QSize(kSummaryPlotWidth, kSummaryPlotHeight), form.Chart1->size(),
                            form.Chart2->size(), form.Chart3->size()}));
}

// --overlays draws on the report's charts what the charts' menus switch on in
// the window: the window's report with the parabolas and the true top on has
// the pictures of the command's; each overlay changes its own chart only.
TEST_F(PrintedReportTest, OverlaysFromTheCommandLineAsFromTheWindow) {
    const auto pictures = [](const QStringList& overlays) {
        QStringList args = {"--run", "--format", "html"};
        if (!overlays.isEmpty()) {
            args << "--overlays" << overlays.join(u',');
        }
        const ProgramResult r = RunProgram(Program(), args);
        EXPECT_EQ(r.status, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        return HtmlPictures(r.out);  // the summary's plot, q(x), q(t), x(t)
    };
    const QList<QImage> plain = pictures({});
    ASSERT_EQ(plain.size(), 4);
    const QList<QImage> parabolas = pictures({"parabolas"});
    const QList<QImage> optimum = pictures({"optimum"});
    const QList<QImage> both = pictures({"optimum", "parabolas"});
    ASSERT_EQ(parabolas.size(), 4);
    ASSERT_EQ(optimum.size(), 4);
    EXPECT_TRUE(parabolas[1] != plain[1]);
    EXPECT_TRUE(optimum[3] != plain[3]);
    for (int i : {0, 2, 3}) {
        EXPECT_TRUE(parabolas[i] == plain[i]) << i;
    }
    for (int i : {0, 1, 2}) {
        EXPECT_TRUE(optimum[i] == plain[i]) << i;
    }
    EXPECT_EQ(both, (QList<QImage>{plain[0], parabolas[1], plain[2], optimum[3]}));
    const QList<QImage> all = pictures({"all"});
    ASSERT_EQ(all.size(), 4);
    EXPECT_TRUE(all[1] != parabolas[1]);  // the characteristic and the residuals besides

    // The window after one run, the same two overlays switched on in its menus.
    const QString path = Path("window.html");
    SetPathChooser(
        [path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    TForm1 form;
    ASSERT_TRUE(ShowAndActivate(&form));
    form.CheckBox1->setChecked(false);
    {
        BoxWatcher watcher;
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_FALSE(watcher.stuck);
    }
    for (const char* name : {"ShowParabola", "ShowTrueOptimum"}) {
        auto* action = form.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->setChecked(true);
    }
    ASSERT_TRUE(ShowAndActivate(&form));
    QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QImage> fromWindow = HtmlPictures(saved.readAll());
    ASSERT_EQ(fromWindow.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(fromWindow[i] == both[i]) << i;
    }
}

// The first table of an HTML report, the settings, row by row: the header's
// cells, then each row's.
QList<QStringList> FirstHtmlTable(const QByteArray& html) {
    QXmlStreamReader xml(html);
    QList<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QStringLiteral("table")) {
            break;
        }
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QStringLiteral("tr")) {
            rows.append(QStringList());
        } else if ((xml.name() == QStringLiteral("th") || xml.name() == QStringLiteral("td")) &&
                   !rows.isEmpty()) {
            rows.last() << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

// The settings table reads like the report's data: each setting by its
// caption, its numbers in the report's number format, a list as "-1; 2,5; 0,5",
// да/нет for the switch, and a header over every column; in the HTML and the
// PDF alike, in Russian under a Russian locale and in English.
TEST_F(PrintedReportTest, SettingsTableReadsLikeTheData) {
    struct Case {
        QStringList env;
        QString language;
        QList<QStringList> rows;  // the header, then some of the rows
    };
    const Case cases[] = {
        {{"LC_ALL=ru_RU.UTF-8"},
         "ru",
         {{"Параметр", "Значение", "Изменено"},
          {"Начальное x", "0,5", ""},
          {"Пробный шаг", "1,5", "да"},
          {"Пауза после прохода, мс", "2", ""},
          {"Статическая характеристика u = A·x² + B·x + C", "-1; 2,5; 0,5", "да"},
          {"Инерционное звено", "без инерционного звена", "да"},
          {"С сообщениями", "да", ""}}},
        {{},
         "en",
         {{"Setting", "Value", "Changed"},
          {"Start x", "0.5", ""},
          {"Probe step", "1.5", "yes"},
          {"Pause after a pass, ms", "2", ""},
          {"Static characteristic u = A·x² + B·x + C", "-1; 2.5; 0.5", "yes"},
          {"Lag", "no lag", "yes"},
          {"With messages", "yes", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        const QStringList args = {"--run",   "--messages", "--language", c.language,
                                  "--probe", "1.5",        "--plant",    "-1,2.5,0.5",
                                  "--lag",   "off",        "--format"};
        const ProgramResult html = RunProgram(Program(), args + QStringList{"html"}, c.env);
        ASSERT_EQ(html.status, 3) << html.err.toStdString();
        const QList<QStringList> table = FirstHtmlTable(html.out);
        ASSERT_FALSE(table.isEmpty());
        EXPECT_EQ(table.front(), c.rows.front());
        for (const QStringList& row : c.rows.mid(1)) {
            EXPECT_TRUE(table.contains(row)) << row.join(u'|').toStdString();
        }

        const QString pdfPath = Path("settings.pdf");
        const ProgramResult pdf =
            RunProgram(Program(), args + QStringList{"pdf", "--output", pdfPath}, c.env);
        ASSERT_EQ(pdf.status, 3) << pdf.err.toStdString();
        QStringList lines;
        for (const QString& line : ReadPdf(pdfPath).pages.value(0).split(u'\n')) {
            lines << line.simplified();
        }
        for (const QStringList& row : c.rows) {
            const QString line = row.join(u' ').trimmed();
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        }
    }
}

// Every row of every table of an HTML page, its cells joined by '|'.
QSet<QString> HtmlRows(const QByteArray& html) {
    QXmlStreamReader xml(html);
    QSet<QString> rows;
    QStringList row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QStringLiteral("tr")) {
            rows.insert(row.join(u'|'));
            row.clear();
        } else if (xml.isStartElement() &&
                   (xml.name() == QStringLiteral("th") || xml.name() == QStringLiteral("td"))) {
            row << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

// A perturbation run's printed report from the command line, as HTML and as
// PDF: the title, the method's settings, how the run ended, every sample's
// row in the user's numbers and the three charts under captions in the run's
// language; the PDF on numbered A4 pages.
TEST_F(PrintedReportTest, PerturbationRunInHtmlAndPdf) {
    struct Case {
        QStringList env;
        QString language;
        NumberFormat format;
        QStringList texts;  // the title, the ending, the charts' captions
    };
    const Case cases[] = {
        {{"LC_ALL=ru_RU.UTF-8"},
         "ru",
         NumberFormat{u',', u' '},
         {PerturbationRunTitle(), RunEndingText(QString()), "x, x̂ и x_opt по времени t",
          "q по времени t", "η (после ФВЧ) и ξ (после демодуляции) по времени t"}},
        {{},
         "en",
         NumberFormat{},
         {"Extremum search run with a search signal", "The run reached its time limit.",
          "x, x̂ and x_opt against time t", "q against time t",
          "η (after the high-pass filter) and ξ (after demodulation) against time t"}},
    };
    RunSettings settings;
    settings.method = SearchMethod::Perturbation;
    settings.timeLimit = 20.0;
    settings.noise = 0.01;
    const QStringList args = {"--run", "--method", "perturbation", "--time-limit",
                              "20",    "--noise",  "0.01",         "--language"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        PerturbationSink none;
        const PerturbationRecord record = RunPerturbation(settings, none, c.format);
        ASSERT_EQ(record.samples.size(), 41u);
        QStringList sampleRows;  // each sample's cells, '|' between them
        for (const PerturbationSample& p : record.samples) {
            const auto n = [&](double v) { return NumberToText(v, c.format); };
            sampleRows << QStringList{n(p.t),   n(p.x),  n(p.xHat),        n(p.q),
                                      n(p.eta), n(p.xi), n(p.xOpt.value())}
                              .join(u'|');
        }

        const ProgramResult html =
            RunProgram(Program(), args + QStringList{c.language, "--format", "html"}, c.env);
        ASSERT_EQ(html.status, 0) << html.err.toStdString();
        EXPECT_TRUE(html.err.isEmpty()) << html.err.toStdString();
        const QString page = QString::fromUtf8(html.out);
        for (const QString& text : c.texts) {
            EXPECT_TRUE(page.contains(text.toHtmlEscaped())) << text.toStdString();
        }
        const QSet<QString> rows = HtmlRows(html.out);
        for (const QString& row : sampleRows) {
            EXPECT_TRUE(rows.contains(row)) << row.toStdString();
        }
        const QString amplitude = SettingCaption(*FindSetting(QStringLiteral("amplitude")));
        if (c.language == QLatin1String("ru")) {
            EXPECT_TRUE(rows.contains(amplitude + QStringLiteral("|0,1|")))
                << "the method's settings";
        }
        static const QRegularExpression png(
            QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
        QList<QSize> images;
        for (auto m = png.globalMatch(page); m.hasNext();) {
            images << QImage::fromData(QByteArray::fromBase64(m.next().captured(1).toLatin1()),
                                       "PNG")
                          .size();
        }
        EXPECT_EQ(images, QList<QSize>(3, QSize(800, 434)));

        const QString path = Path("perturbation.pdf");
        const ProgramResult pdf = RunProgram(
            Program(), args + QStringList{c.language, "--format", "pdf", "--output", path}, c.env);
        ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
        EXPECT_TRUE(pdf.out.isEmpty());
        const PdfRead read = ReadPdf(path);
        static const QRegularExpression a4(QStringLiteral("Page size:\\s+595 x 842 pts \\(A4\\)"));
        EXPECT_TRUE(a4.match(read.info).hasMatch()) << read.info.toStdString();
        QSet<QString> lines;
        for (const QString& text : read.pages) {
            for (const QString& line : text.split(u'\n')) {
                lines.insert(line.simplified());
            }
        }
        const QString all = QStringList(lines.begin(), lines.end()).join(u'\n');
        for (const QString& text : c.texts) {
            EXPECT_TRUE(all.contains(text)) << text.toStdString();
        }
        for (const QString& row : sampleRows) {
            EXPECT_TRUE(lines.contains(QString(row).replace(u'|', u' '))) << row.toStdString();
        }
    }
}

// The comparison's printed report from the command line, as HTML and as PDF:
// the table of figures with a column per method, the very numbers of the
// comparison's JSON in the report's format and "—" where a figure cannot be
// had, where each method ended, the three charts, and every sample of the
// perturbation method.
TEST_F(PrintedReportTest, ComparisonInHtmlAndPdf) {
    // The preset solves the fit method's passes by QR, and the reports name it.
    const QStringList cases[] = {
        {},  // the comparison's own settings: both reach the time limit
        // The fit method stops at its division by zero; neither settles.
        {"--samples", "10", "--threshold", "0.015", "--fraction", "0.5", "--probe", "0.6",
         "--time-limit", "20"},
    };
    const QStringList env = {"LC_ALL=ru_RU.UTF-8"};
    const NumberFormat format{u',', u' '};
    const auto shown = [&](const QJsonValue& v) {
        return v.isNull() ? QStringLiteral("—") : NumberToText(v.toDouble(), format);
    };
    bool dashes = false;
    for (const QStringList& options : cases) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        const QStringList args = QStringList{"--run", "--compare"} + options;
        const ProgramResult json = RunProgram(Program(), args + QStringList{"--format", "json"});
        ASSERT_EQ(json.status, 0) << json.err.toStdString();
        const QJsonArray methods = QJsonDocument::fromJson(json.out).object()["methods"].toArray();
        ASSERT_EQ(methods.size(), 2);
        QStringList figures[] = {{"Окончание"},
                                 {"Отсчётов"},
                                 {"Время установления"},
                                 {"СКО ошибки слежения (вторая половина)"},
                                 {"Потери на поиск"}};
        for (const QJsonValue& m : methods) {
            const QJsonObject f = m["figures"].toObject();
            figures[0] << (m["ending"].isNull() ? "предел времени" : "ошибка");
            figures[1] << QString::number(m["samples"].toArray().size());
            figures[2] << shown(f["settle_time"]);
            figures[3] << shown(f["rms_error"]);
            figures[4] << shown(f["search_loss"]);
            dashes = dashes || f["settle_time"].isNull();
        }

        const ProgramResult html =
            RunProgram(Program(), args + QStringList{"--format", "html"}, env);
        ASSERT_EQ(html.status, 0) << html.err.toStdString();
        EXPECT_TRUE(html.err.isEmpty()) << html.err.toStdString();
        const QSet<QString> rows = HtmlRows(html.out);
        EXPECT_TRUE(rows.contains("Показатель|по параболе (QR-разложение)|поисковым сигналом"));
        for (const QStringList& row : figures) {
            EXPECT_TRUE(rows.contains(row.join(u'|'))) << row.join(u'|').toStdString();
        }
        for (const QJsonValue& v : methods[1]["samples"].toArray()) {
            const QJsonObject p = v.toObject();
            QStringList cells;
            for (const char* key : {"t", "x", "x_hat", "q", "eta", "xi", "x_opt"}) {
                cells << shown(p[QLatin1String(key)]);
            }
            EXPECT_TRUE(rows.contains(cells.join(u'|'))) << cells.join(u'|').toStdString();
        }
        EXPECT_EQ(QString::fromUtf8(html.out).count(QStringLiteral("src=\"data:image/png;base64,")),
                  3);

        const QString path = Path("comparison.pdf");
        const ProgramResult pdf =
            RunProgram(Program(), args + QStringList{"--format", "pdf", "--output", path}, env);
        ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
        const PdfRead read = ReadPdf(path);
        static const QRegularExpression a4(QStringLiteral("Page size:\\s+595 x 842 pts \\(A4\\)"));
        EXPECT_TRUE(a4.match(read.info).hasMatch()) << read.info.toStdString();
        QSet<QString> lines;
        for (const QString& text : read.pages) {
            for (const QString& line : text.split(u'\n')) {
                lines.insert(line.simplified());
            }
        }
        for (const QStringList& row : figures) {
            EXPECT_TRUE(lines.contains(row.join(u' '))) << row.join(u' ').toStdString();
        }
        const QString fitEnding =
            methods[0]["ending"].isNull()
                ? QStringLiteral("Прогон дошёл до предела времени.")
                : QStringLiteral("Прогон прерван ошибкой: ") + methods[0]["ending"].toString();
        const QString all = QStringList(lines.begin(), lines.end()).join(u'\n');
        EXPECT_TRUE(
            all.contains(QStringLiteral("Метод «по параболе (QR-разложение)»: ") + fitEnding))
            << fitEnding.toStdString();
    }
    EXPECT_TRUE(dashes) << "a figure that cannot be had is met";
}

// A lab work's run: the protocol's head (student, group, variant and what was
// changed after it) in every format, the program's version and the date in
// the JSON, and the section "Выводы" with its lines to write on at the end of
// the HTML and the PDF; in Russian and in English.
TEST_F(PrintedReportTest, ProtocolHeadInEveryFormat) {
    struct Case {
        QString language;
        QString student, group, variant, conclusions;  // the head's lines, the last section
        QString textStudent;                           // in the text report's settings line
        QString program;                               // the JSON's "program"
    };
    const Case cases[] = {
        {"ru", "Студент: Иванов И. И.", "Группа: АУ-21", "Вариант: 7, изменено: Шум измерения σ",
         "Выводы", "--student 'Иванов И. И.'", "Поиск экстремума"},
        {"en", "Student: Иванов И. И.", "Group: АУ-21", "Variant: 7, changed: Measurement noise σ",
         "Conclusions", "--student 'Иванов И. И.'", "Extremum search"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        const QStringList args = {"--run",   "--language", c.language,  "--variant",    "7",
                                  "--noise", "0",          "--student", "Иванов И. И.", "--group",
                                  "АУ-21",   "--format"};
        // HTML: the head's paragraphs after the date, and the ruled lines last.
        const ProgramResult html = RunProgram(Program(), args + QStringList{"html"});
        ASSERT_EQ(html.status, 3) << html.err.toStdString();
        const QString page = QString::fromUtf8(html.out);
        qsizetype at = page.indexOf(QStringLiteral("</b> "));  // the first labelled paragraph
        for (const QString& line : {c.student, c.group, c.variant}) {
            const QString label = line.section(u' ', 0, 0);
            const QString paragraph =
                QStringLiteral("<p><b>%1</b> %2</p>").arg(label, line.section(u' ', 1));
            const qsizetype found = page.indexOf(paragraph);
            EXPECT_GT(found, at) << paragraph.toStdString();
            at = found;
        }
        const qsizetype conclusions =
            page.indexOf(QStringLiteral("<h2>%1</h2>").arg(c.conclusions));
        EXPECT_GT(conclusions, page.lastIndexOf(QStringLiteral("<figure>")));
        EXPECT_EQ(page.mid(conclusions).count(QStringLiteral("border-bottom")), kConclusionLines);

        // PDF: the head on the first page, "Выводы" last, on the last page.
        const QString pdfPath = Path("protocol.pdf");
        const ProgramResult pdf =
            RunProgram(Program(), args + QStringList{"pdf", "--output", pdfPath});
        ASSERT_EQ(pdf.status, 3) << pdf.err.toStdString();
        const PdfRead read = ReadPdf(pdfPath);
        ASSERT_FALSE(read.pages.isEmpty());
        QStringList first;
        for (const QString& line : read.pages.front().split(u'\n')) {
            first << line.simplified();
        }
        for (const QString& line : {c.student, c.group, c.variant}) {
            EXPECT_TRUE(first.contains(line)) << line.toStdString();
        }
        QStringList last;
        for (const QString& line : read.pages.back().split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.trimmed().isEmpty()) {
                last << line.simplified();
            }
        }
        // «Выводы», then the check code and the command that prints it (with
        // the student and the group, on as many lines as it takes), before the
        // page's number.
        const qsizetype conclusionsAt = last.lastIndexOf(c.conclusions);
        ASSERT_GE(conclusionsAt, 0);
        ASSERT_GE(last.size(), conclusionsAt + 4);
        static const QRegularExpression code(
            QStringLiteral("^(Код проверки|Check code): [0-9A-Z]{4}-[0-9A-Z]{4}$"));
        EXPECT_TRUE(code.match(last[conclusionsAt + 1]).hasMatch())
            << last[conclusionsAt + 1].toStdString();
        const QString command =
            last.mid(conclusionsAt + 2, last.size() - conclusionsAt - 3).join(u' ');
        EXPECT_TRUE(command.contains(
            QStringLiteral("extremum --check-code --variant=7 --noise=0 --student=")))
            << command.toStdString();

        // JSON: the program, its version and the date; the lab's settings.
        const ProgramResult json = RunProgram(Program(), args + QStringList{"json"});
        ASSERT_EQ(json.status, 3) << json.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(json.out).object();
        EXPECT_EQ(o["program"].toString(), c.program);
        EXPECT_EQ(o["version"].toString(), QStringLiteral(EXTREMUM_VERSION));
        const QDateTime date = QDateTime::fromString(o["date"].toString(), Qt::ISODate);
        EXPECT_TRUE(date.isValid()) << o["date"].toString().toStdString();
        EXPECT_LT(std::abs(date.secsTo(QDateTime::currentDateTime())), 600);
        const QJsonObject settings = o["settings"].toObject();
        EXPECT_EQ(settings["variant"].toInt(), 7);
        EXPECT_EQ(settings["student"].toString(), QStringLiteral("Иванов И. И."));
        EXPECT_EQ(settings["group"].toString(), QStringLiteral("АУ-21"));
        EXPECT_EQ(settings["plant"].toArray(), QJsonArray({-3.5, 0, 1}));
        EXPECT_EQ(settings["noise"].toDouble(), 0.0);
        EXPECT_EQ(o["changed-after-variant"].toArray(), QJsonArray({"noise"}));

        // Text and CSV name the variant too.
        const ProgramResult text = RunProgram(Program(), args + QStringList{"text"});
        const QStringList lines = QString::fromUtf8(text.out).split(u'\n');
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.mid(1, 3), QStringList({c.student, c.group, c.variant}));
        EXPECT_TRUE(lines[4].contains(QStringLiteral("--variant 7 ")));
        EXPECT_TRUE(lines[4].contains(c.textStudent)) << lines[4].toStdString();
        const ProgramResult csv = RunProgram(Program(), args + QStringList{"csv"});
        const QStringList rows =
            QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_GE(rows.size(), 2);
        EXPECT_TRUE(rows.front().endsWith(QStringLiteral(",variant")));
        for (const QString& row : rows.mid(1)) {
            EXPECT_TRUE(row.endsWith(QStringLiteral(",7"))) << row.toStdString();
        }
    }
    // A student alone makes a protocol too, with dashes for what is not set;
    // without one the report has no head and no section to write in (the
    // golden reports keep the default run's bytes).
    const ProgramResult alone =
        RunProgram(Program(), {"--run", "--student", "Петров", "--format", "html"});
    EXPECT_TRUE(alone.out.contains("<p><b>Вариант:</b> —</p>"));
    EXPECT_TRUE(alone.out.contains("<h2>Выводы</h2>"));
    const ProgramResult plain = RunProgram(Program(), {"--run", "--format", "html"});
    EXPECT_FALSE(plain.out.contains("Выводы"));
    EXPECT_FALSE(plain.out.contains("Студент"));
}

}  // namespace

namespace {

// A protocol saved from the window, as HTML and as PDF: the HTML is confirmed
// by --check, and the code printed at the PDF's end is the one that the
// command printed beside it gives.
TEST_F(PrintedReportTest, AProtocolSavedFromTheWindowChecks) {
    RunSettings settings;
    ASSERT_EQ(ApplySetting(settings, QStringLiteral("variant"), QStringLiteral("7")), QString());
    ASSERT_EQ(ApplySetting(settings, QStringLiteral("student"), QStringLiteral("Иванов И. И.")),
              QString());
    ASSERT_EQ(ApplySetting(settings, QStringLiteral("probe"), QStringLiteral("0.7")), QString());
    const QString html = Path("protocol.html");
    SaveFromWindow(html, settings);
    const ProgramResult check = RunProgram(Program(), {QStringLiteral("--check"), html});
    EXPECT_EQ(check.status, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_EQ(check.out.toStdString(),
              "Протокол подтверждён: вариант 7 (изменено после варианта: probe), Иванов И. И., "
              "2 прохода\n");

    const QString pdf = Path("protocol.pdf");
    SaveFromWindow(pdf, settings);
    // The paper carries its data: it is checked as the page is.
    const ProgramResult paper = RunProgram(Program(), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(paper.status, 0) << paper.out.toStdString() << paper.err.toStdString();
    EXPECT_EQ(paper.out, check.out);
    const QString text = ReadPdf(pdf).pages.join(u'\n');
    static const QRegularExpression codeLine(
        QStringLiteral("Код проверки: ([0-9A-Z]{4}-[0-9A-Z]{4})"));
    static const QRegularExpression commandLine(
        QStringLiteral("Код печатает команда: extremum (--check-code[^\n]*)"));
    const QRegularExpressionMatch code = codeLine.match(text);
    const QRegularExpressionMatch command = commandLine.match(text);
    ASSERT_TRUE(code.hasMatch() && command.hasMatch()) << text.toStdString();
    EXPECT_EQ(command.captured(1).trimmed(),
              QStringLiteral("--check-code --variant=7 --probe=0.7 --student=\"Иванов И. И.\""));
    const ProgramResult printed =
        RunProgram(Program(), QProcess::splitCommand(command.captured(1).trimmed()));
    EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(printed.out), code.captured(1) + u'\n');
    // The HTML's code is the same: the same run.
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(code.captured(1)));
}

// A protocol on paper typeset again with one number changed, its data the
// run's: the check reads the paper's words and names the cell.
TEST_F(PrintedReportTest, AnEditedPaperIsRefusedAndTheHonestOneConfirmed) {
    RunSettings settings;
    settings.messages = false;
    for (const auto& [name, value] : {std::pair("variant", "7"), std::pair("student", "Петров"),
                                      std::pair("group", "ИУ5-31")}) {
        ASSERT_EQ(ApplySetting(settings, QLatin1String(name), QString::fromUtf8(value)), QString());
    }
    SampleTable table(settings.samplesPerPass, NumberFormat{});
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink silent;
    const RunRecord run = RunSearch(settings, table, silent);
    const ReportDocument honest = RunProtocolDocument(
        run, {QDateTime(QDate(2026, 12, 18), QTime(11, 0, 1)), QStringLiteral("1.0.0")}, {});
    ReportDocument edited = honest;
    for (qsizetype i = 0; i + 1 < edited.blocks.size(); ++i) {
        if (edited.blocks[i].text == SamplesTitle()) {
            edited.blocks[i + 1].table.rows[0][2] = QStringLiteral("9.75");
            break;
        }
    }
    const auto check = [&](const ReportDocument& document, const char* name) {
        const QString path = Path(name);
        QByteArray bytes;
        WriterDevice device([&bytes](QByteArrayView b) {
            bytes.append(b);
            return true;
        });
        WriteReportPdf(device, document, {});
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << name;
        file.close();
        return RunProgram(Program(), {QStringLiteral("--check"), path});
    };
    const ProgramResult confirmed = check(honest, "honest.pdf");
    EXPECT_EQ(confirmed.status, 0) << confirmed.out.toStdString() << confirmed.err.toStdString();
    const ProgramResult refused = check(edited, "edited.pdf");
    EXPECT_EQ(refused.status, 1) << refused.out.toStdString() << refused.err.toStdString();
    EXPECT_TRUE(refused.out.startsWith(
        (QStringLiteral("Протокол не подтверждён: на бумаге: Проход 1, ") + SamplesTitle() +
         QStringLiteral(", строка 1, столбец q: в протоколе «9.75»"))
            .toUtf8()))
        << refused.out.toStdString();
}

}  // namespace
