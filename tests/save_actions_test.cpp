// Keeping a run from the window: the samples as CSV, the charts as PNG and
// SVG, the report as HTML and PDF, the fitted parabola and the static
// characteristic on the q(x) chart, and the failures and blocks of saving.
// Menus are opened as a user opens them (a right click through the window, or
// Shift+F10) and the file dialog is replaced by given paths.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <csignal>
#include <memory>
#include <thread>

#include "core/errors.h"
#include "core/fit/parabola.h"
#include "core/number_text.h"
#include "core/output_file.h"
#include "core/translations.h"
#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "tests/user_locale.h"
#include "window/main_form.h"
#include "window/save_actions.h"
#include "window/summary_plot.h"

namespace {

class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(dir.isValid());
        SetPathChooser([this](QWidget*, const QString&, const QString&, const QString&) {
            ++asked;
            return nextPath;
        });
        form.reset(new TForm1());
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }
    void TearDown() override {
        SetPathChooser(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    // One press of ПУСК; every box dismissed with Return.
    void Run(bool messages) {
        form->CheckBox1->setChecked(messages);
        BoxWatcher watcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_FALSE(watcher.stuck);
        ASSERT_EQ(form->LastRun().passes.size(), 2u);
        // The offscreen platform does not give the focus back when a box closes.
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }

    // A right click through the window system at `pos` of `w`.
    void RightClick(QWidget* w, QPoint pos) {
        const QPoint at = w->mapTo(form.get(), pos);
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
    }

    QMenu* OpenMenu() {
        QMenu* menu = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr && menu->isVisible();
        }));
        return menu;
    }

    QAction* Action(const char* name) {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Clicks the item of the open menu.
    void Click(QMenu* menu, const char* action) {
        ASSERT_NE(menu, nullptr);
        QAction* a = Action(action);
        ASSERT_TRUE(menu->actions().contains(a)) << action;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }

    // Goes down the open menu with the arrow key to the item and presses Return.
    void Choose(QMenu* menu, const char* action) {
        ASSERT_NE(menu, nullptr);
        QAction* a = Action(action);
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != a; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        ASSERT_EQ(menu->activeAction(), a) << action;
        QTest::keyClick(menu, Qt::Key_Return);
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString nextPath;
    int asked = 0;
    std::unique_ptr<TForm1> form;
};

double ReadDouble(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    double v = std::nan("");
    const auto r = std::from_chars(bytes.data(), bytes.data() + bytes.size(), v);
    EXPECT_EQ(r.ptr, bytes.data() + bytes.size()) << text.toStdString();
    return v;
}

// RFC 4180 records: fields split at commas outside quotes, "" inside quotes.
QList<QStringList> ReadCsv(const QByteArray& data) {
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(data);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        fields << field;
        rows << fields;
    }
    return rows;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The CSV reads back as the run: every sample of both passes, the doubles bit
// for bit and the texts as the table showed them, under either separator.
TEST_F(SaveTest, SamplesCsvReadsBackAsTheRun) {
    for (const char16_t separator : {u'.', u','}) {
        ChangeUserLocale(form.get(), separator == u'.' ? QLocale::c() : QLocale(QLocale::German));
        Run(false);
        nextPath = Path(separator == u'.' ? "point.csv" : "comma.csv");
        form->StringGrid1->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        Choose(OpenMenu(), "SaveSamples");

        const QList<QStringList> rows = ReadCsv(ReadAll(nextPath));
        ASSERT_EQ(rows.size(), 21);
        EXPECT_EQ(rows[0], QStringList({"pass", "t", "x", "q", "q_text", "x_text", "x2_text"}));
        int i = 1;
        for (const PassRecord& pass : form->LastRun().passes) {
            for (const Sample& s : pass.samples) {
                const QStringList& row = rows[i++];
                ASSERT_EQ(row.size(), 7);
                EXPECT_EQ(row[0], QString::number(s.pass));
                EXPECT_EQ(ReadDouble(row[1]), s.t);
                EXPECT_EQ(ReadDouble(row[2]), s.x);
                EXPECT_EQ(ReadDouble(row[3]), s.q);
                EXPECT_EQ(QStringList(row.mid(4)), QStringList({s.qText, s.xText, s.x2Text}));
            }
        }
        // The last pass is what the table shows.
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(rows[10 + r][4], form->StringGrid1->Cell(SampleColumn::kQ, r));
            EXPECT_EQ(rows[10 + r][6], form->StringGrid1->Cell(SampleColumn::kX2, r));
        }
        EXPECT_EQ(rows[9][3], "-0.5599999999999987");  // not the table's 15 digits
    }
    EXPECT_EQ(asked, 2);
}

// "Копировать" in the table's menu copies as Ctrl+C does.
TEST_F(SaveTest, CopyFromTheMenu) {
    Run(false);
    TStringGrid* g = form->StringGrid1;
    g->setCurrentCell(1, 1);
    g->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);
    RightClick(g->viewport(), g->visualItemRect(g->item(1, 1)).center());
    QApplication::clipboard()->clear();
    Click(OpenMenu(), "CopySamples");
    EXPECT_EQ(QApplication::clipboard()->text(), g->SelectionText());
    EXPECT_EQ(QApplication::clipboard()->text(), "-2.84\t1\t3.5\n-4.25\t1\t3.5");
}

// PNG and SVG from the chart's menu; "Показать всё" undoes a zoom.
TEST_F(SaveTest, ChartPicturesAndShowAll) {
    Run(false);
    TChart* chart = form->Chart2;
    QCoreApplication::sendPostedEvents();

    nextPath = Path("chart.png");
    RightClick(chart, QPoint(100, 100));
    Click(OpenMenu(), "SaveImage2");
    const QImage png(nextPath, "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), chart->size());
    int red = 0;  // the samples' line
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            red += png.pixelColor(x, y) == QColor(Qt::red);
        }
    }
    EXPECT_GT(red, 100);

    nextPath = Path("chart.svg");
    RightClick(chart, QPoint(100, 100));
    Click(OpenMenu(), "SaveImage2");
    QXmlStreamReader svg(ReadAll(nextPath));
    int paths = 0;
    QString root;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement) {
            if (root.isEmpty()) {
                root = svg.name().toString();
            }
            paths += svg.name() == QLatin1String("path") || svg.name() == QLatin1String("polyline");
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(root, "svg");
    EXPECT_GT(paths, 0);

    auto* axisX = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axisX, nullptr);
    const std::pair<double, double> all{axisX->min(), axisX->max()};
    chart->chart()->zoomIn(QRectF(50, 50, 60, 40));
    ASSERT_NE(std::make_pair(axisX->min(), axisX->max()), all);
    RightClick(chart, QPoint(100, 100));
    Click(OpenMenu(), "ShowAll2");
    EXPECT_EQ(std::make_pair(axisX->min(), axisX->max()), all);
}

// The report holds every pass's numbers as the window writes them.
TEST_F(SaveTest, ReportHoldsEveryPass) {
    Run(true);
    nextPath = Path("report.html");
    QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    const QString html = QString::fromUtf8(ReadAll(nextPath));
    ASSERT_FALSE(html.isEmpty());

    auto contains = [&](const QString& text) {
        return html.contains(u'>' + text.toHtmlEscaped() + u'<') ||
               html.contains(u' ' + text.toHtmlEscaped() + u',');
    };
    const RunRecord& run = form->LastRun();
    for (const PassRecord& pass : run.passes) {
        for (const Sample& s : pass.samples) {
            EXPECT_TRUE(contains(s.qText) && contains(s.xText) && contains(s.x2Text))
                << s.qText.toStdString();
        }
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                EXPECT_TRUE(contains(NumberToText(pass.fit.Matr_M(i, j))));
            }
        }
    }
    const PassFit& first = run.passes[0].fit;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_TRUE(contains(NumberToText(first.Obrat_M(i, j), run.format)));
            EXPECT_TRUE(contains(first.check[i - 1][j - 1]));
        }
    }
    for (const QString& text : first.model->Texts(run.format)) {
        EXPECT_TRUE(contains(text)) << text.toStdString();
    }
    ASSERT_TRUE(first.determinant.has_value());
    EXPECT_TRUE(contains(first.determinant->text));
    // The second pass's singular matrix: its determinant worked out for the report.
    EXPECT_EQ(html.count(QStringLiteral("это плохо")), 1);
    EXPECT_TRUE(html.contains("Floating point division by zero."));
    EXPECT_TRUE(html.contains(">Начальное x<") && html.contains(">Порог<"));

    // The summary's plot, then the three charts, as PNG pictures of the charts' size.
    const QRegularExpression img(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
    QList<QSize> sizes;
    for (const QRegularExpressionMatch& m : img.globalMatch(html)) {
        sizes << QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG").size();
    }
    EXPECT_EQ(sizes,
              QList<QSize>({QSize(kSummaryPlotWidth, kSummaryPlotHeight), form->Chart1->size(),
                            form->Chart2->size(), form->Chart3->size()}));

    // PDF for a name ending in .pdf.
    nextPath = Path("report.pdf");
    QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray pdf = ReadAll(nextPath);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(asked, 2);
}

// Before a run nothing can be saved, and the items say why; while a box of a
// run is open Ctrl+S does nothing, however it arrives.
TEST_F(SaveTest, NoSaveBeforeARunOrUnderABox) {
    for (const char* name : {"SaveSamples", "SaveReport", "SaveImage1", "SaveImage3"}) {
        ASSERT_NE(Action(name), nullptr) << name;
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
        EXPECT_TRUE(Action(name)->toolTip().contains("ПУСК")) << name;
    }
    nextPath = Path("early.html");
    QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, 0);

    Run(false);
    EXPECT_TRUE(Action("SaveReport")->isEnabled());
    form->CheckBox1->setChecked(true);
    BoxWatcher watcher;
    watcher.onBox = [&](const SeenBox&) {
        QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);  // past the window system
        QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    };
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(watcher.seen.size(), 3);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(nextPath));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // With the boxes gone, the same key saves.
    ASSERT_TRUE(ShowAndActivate(form.get()));
    QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(nextPath));
}

// A save that cannot be written shows the error box and leaves no file.
TEST_F(SaveTest, FailedSaveShowsTheErrorBoxAndLeavesNoFile) {
    Run(false);
    QFile blocker(Path("file"));  // a folder that is a file: even root cannot write in it
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char* target;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"file/samples.csv", [&] { Action("SaveSamples")->trigger(); }},
        {"file/chart.png", [&] { Action("SaveImage1")->trigger(); }},
        {"file/chart.svg", [&] { Action("SaveImage3")->trigger(); }},
        {"missing/report.html", [&] { Action("SaveReport")->trigger(); }},
        {"missing/report.pdf", [&] { Action("SaveReport")->trigger(); }},
    };
    for (const Case& c : cases) {
        nextPath = Path(c.target);
        BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
        c.save();
        ASSERT_EQ(watcher.seen.size(), 1) << c.target;
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(watcher.seen[0].text.startsWith("Файл не сохранён: " + nextPath))
            << watcher.seen[0].text.toStdString();
        EXPECT_FALSE(watcher.stuck);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"file"}));
    EXPECT_EQ(blocker.size(), 0);
}

// Every save goes through the program's one writer: a save cut short by a
// file-size limit leaves the old file whole and says why; a device node or a
// FIFO is written into, never replaced by a file, and a FIFO without a reader
// is refused at once instead of holding the window.
TEST_F(SaveTest, SavesLeaveOldFilesWholeAndDevicesInPlace) {
    Run(false);
    const bool root = geteuid() == 0;  // device nodes need root
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(mkfifo(folder + "/fifo", 0600), 0);
    if (root) {
        ASSERT_EQ(mknod(folder + "/full", S_IFCHR | 0666, makedev(1, 7)), 0);
        ASSERT_EQ(mknod(folder + "/null", S_IFCHR | 0666, makedev(1, 3)), 0);
        ASSERT_EQ(symlink("full", folder + "/full.png"), 0);  // an image is saved as *.png
    }
    QFile old(Path("old.html"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    struct Case {
        const char* target;
        bool applies;
        rlim_t sizeLimit;  // RLIM_INFINITY: none
        int error;         // the reason the box gives; 0: no box
        mode_t type;
        std::function<void()> save;
    };
    const auto report = [&] { Action("SaveReport")->trigger(); };
    const auto samples = [&] { Action("SaveSamples")->trigger(); };
    const auto image = [&] { Action("SaveImage1")->trigger(); };
    const Case cases[] = {
        {"old.html", true, 1024, EFBIG, S_IFREG, report},
        {"full", root, RLIM_INFINITY, ENOSPC, S_IFCHR, samples},
        {"full.png", root, RLIM_INFINITY, ENOSPC, S_IFLNK, image},
        {"null", root, RLIM_INFINITY, 0, S_IFCHR, report},
        {"fifo", true, RLIM_INFINITY, ENXIO, S_IFIFO, samples},
    };
    const sighandler_t oldXfsz = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    for (const Case& c : cases) {
        if (!c.applies) {
            continue;
        }
        SCOPED_TRACE(c.target);
        nextPath = Path(c.target);
        BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
        rlimit cut = limit;
        cut.rlim_cur = c.sizeLimit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
        c.save();
        setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_FALSE(watcher.stuck);
        if (c.error == 0) {
            EXPECT_TRUE(watcher.seen.isEmpty());
        } else {
            ASSERT_EQ(watcher.seen.size(), 1);
            const QString says =
                QStringLiteral("Файл не сохранён: %1\n%2").arg(nextPath, SystemErrorText(c.error));
            EXPECT_TRUE(watcher.seen[0].text.startsWith(says))
                << watcher.seen[0].text.toStdString();
        }
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(nextPath).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
    }
    std::signal(SIGXFSZ, oldXfsz);
    EXPECT_EQ(ReadAll(Path("old.html")), "old");
    if (root) {
        struct stat st {};
        ASSERT_EQ(stat(folder + "/full", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    // No temporary file is left beside the targets.
    EXPECT_TRUE(QDir(dir.path())
                    .entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot)
                    .filter(QRegularExpression(QStringLiteral("^\\.")))
                    .isEmpty());
}

TLineSeries* Named(TChart* chart, const char* name) {
    return chart->findChild<TLineSeries*>(QString::fromLatin1(name));
}

// The fitted parabola follows each fitted pass, over the pass's x range
// extended to x*, with its top marked; the characteristic is u(x) of the plant.
// Both stay out of the legend's series and go when switched off.
TEST_F(SaveTest, ParabolaAndCharacteristicOnTheQxChart) {
    TChart* chart = form->Chart1;
    EXPECT_EQ(chart->SeriesCount(), 1);  // nothing added while the overlays are off
    RightClick(chart, QPoint(100, 100));
    Click(OpenMenu(), "ShowParabola");
    RightClick(chart, QPoint(100, 100));
    Click(OpenMenu(), "ShowCharacteristic");
    EXPECT_TRUE(Action("ShowParabola")->isChecked());

    // Drawn as the run goes: the parabola is there at the first pass's box.
    int atFirstBox = -1;
    form->CheckBox1->setChecked(true);
    BoxWatcher watcher;
    watcher.onBox = [&](const SeenBox& b) {
        if (b.text.startsWith("См.")) {
            TLineSeries* s = Named(chart, "Parabola1");
            atFirstBox = s ? s->Count() : 0;
        }
    };
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(atFirstBox, 61);

    const PassRecord& pass = form->LastRun().passes[0];
    const FittedModel& m = *pass.fit.model;
    double lo = m.xStar, hi = m.xStar;
    for (const Sample& s : pass.samples) {
        lo = std::min(lo, s.x);
        hi = std::max(hi, s.x);
    }
    TLineSeries* curve = Named(chart, "Parabola1");
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->Count(), 61);
    EXPECT_EQ(curve->XValue(0), lo);
    EXPECT_EQ(curve->XValue(60), hi);
    for (int i = 0; i < curve->Count(); ++i) {
        const long double x = curve->XValue(i);
        const long double y = *m.q0 + m.q1 * x + m.q2 * x * x;
        EXPECT_NEAR(curve->YValue(i), static_cast<double>(y), 1e-13) << "x = " << double(x);
    }
    TLineSeries* top = Named(chart, "ParabolaTop1");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->Count(), 1);
    EXPECT_EQ(top->XValue(0), m.xStar);
    EXPECT_NEAR(top->YValue(0), *m.q0 + m.q1 * m.xStar + m.q2 * m.xStar * m.xStar, 1e-13);
    // The second pass raised before its fit: nothing to draw.
    const TLineSeries* second = Named(chart, "Parabola2");
    EXPECT_TRUE(second == nullptr || second->Count() == 0);

    TLineSeries* u = Named(chart, "Characteristic");
    ASSERT_NE(u, nullptr);
    ASSERT_GT(u->Count(), 2);
    // Across the samples of both passes (x* = 1.5 lies inside).
    double uLo = lo, uHi = hi;
    for (const Sample& s : form->LastRun().passes[1].samples) {
        uLo = std::min(uLo, s.x);
        uHi = std::max(uHi, s.x);
    }
    EXPECT_EQ(u->XValue(0), uLo);
    EXPECT_EQ(u->XValue(u->Count() - 1), uHi);
    EXPECT_NEAR(uHi, 3.5, 1e-12);
    for (int i = 0; i < u->Count(); ++i) {
        const double x = u->XValue(i);
        EXPECT_NEAR(u->YValue(i), -x * x + 2 * x + 1, 1e-14);
    }
    EXPECT_EQ(chart->Series(0)->Count(), 20);  // the legend's series: the samples alone
    // The key names the one parabola's pass in its colour, then where the
    // characteristic stands.
    ASSERT_EQ(chart->Key().size(), 3);
    EXPECT_EQ(chart->Key()[0].text, "Проход:");
    EXPECT_EQ(chart->Key()[1].text, "1");
    EXPECT_EQ(chart->Key()[2].text, "u(x) в конце последнего прохода");
    EXPECT_EQ(chart->Key()[2].color, u->Line()->pen().color());

    if (const QByteArray out = qgetenv("EXTREMUM_PARABOLA_PICTURE"); !out.isEmpty()) {
        Action("ShowCharacteristic")->setChecked(false);
        QCoreApplication::sendPostedEvents();
        chart->grab().save(QString::fromLocal8Bit(out));
        Action("ShowCharacteristic")->setChecked(true);
    }

    Action("ShowParabola")->setChecked(false);
    Action("ShowCharacteristic")->setChecked(false);
    EXPECT_EQ(curve->Count(), 0);
    EXPECT_EQ(top->Count(), 0);
    EXPECT_EQ(u->Count(), 0);
    EXPECT_TRUE(chart->Key().isEmpty());
    Action("ShowParabola")->setChecked(true);  // back from what the run left
    EXPECT_EQ(curve->Count(), 61);
}

}  // namespace

namespace {

// "Остатки" on the q(x) chart: off at start; on, a stroke per sample of each
// fitted pass from its parabola at the sample's x to the sample.
TEST_F(SaveTest, ResidualsAreStrokesFromTheParabolaToTheSamples) {
    TChart* chart = form->Chart1;
    ASSERT_FALSE(Action("ShowResiduals")->isChecked());
    Run(false);
    EXPECT_TRUE(chart->Segments().isEmpty());
    RightClick(chart, QPoint(100, 100));
    Click(OpenMenu(), "ShowResiduals");
    const PassRecord& pass = form->LastRun().passes[0];
    ASSERT_TRUE(pass.fit.stats);
    const QList<TChart::Segment> strokes = chart->Segments();
    ASSERT_EQ(strokes.size(), static_cast<qsizetype>(pass.samples.size()));
    const FittedModel& m = *pass.fit.model;
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        // The fit saw the samples as the table's texts read back.
        const Sample& s = pass.samples[static_cast<size_t>(i)];
        const QPointF at = strokes[i].to;
        EXPECT_NEAR(at.x(), s.x, 1e-14 * std::fabs(s.x));
        EXPECT_NEAR(at.y(), s.q, 1e-14 * std::max(1.0, std::fabs(s.q)));
        EXPECT_EQ(strokes[i].from, QPointF(at.x(), FittedValue(*m.q0, m.q1, m.q2, at.x())));
    }
    RightClick(chart, QPoint(100, 100));
    Click(OpenMenu(), "ShowResiduals");
    EXPECT_TRUE(chart->Segments().isEmpty());
}

}  // namespace

namespace {

// A report or a chart's picture saved while a pass is under review, or at a
// presenter scale, shows the run as it ended at the window's own size: the
// review's marks and the scale are the window's, not the run's.
TEST_F(SaveTest, SavesDuringAReviewShowTheRunNotTheReview) {
    Run(false);
    auto save = [&](const char* report, const char* image) {
        nextPath = Path(report);
        QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        nextPath = Path(image);
        form->findChild<SaveActions*>()->SaveImage(1);
        return std::make_pair(ReadAll(Path(report)), ReadAll(Path(image)));
    };
    const auto afterRun = save("after.html", "after.png");
    ASSERT_FALSE(afterRun.first.isEmpty());
    ASSERT_FALSE(afterRun.second.isEmpty());
    QTest::keyClick(form->windowHandle(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_TRUE(form->windowTitle().contains(QStringLiteral("проход 1 из 2")));
    const auto inReview = save("review.html", "review.png");
    EXPECT_TRUE(inReview.first == afterRun.first);
    EXPECT_TRUE(inReview.second == afterRun.second);
    // The same at the presenter scale of 300 %.
    form->SetScalePercent(300);
    const auto scaled = save("scaled.html", "scaled.png");
    EXPECT_TRUE(scaled.first == afterRun.first);
    EXPECT_TRUE(scaled.second == afterRun.second);
    EXPECT_EQ(form->Chart1->Scale(), form->ShownPercent() / 100.0);
    EXPECT_GT(form->Chart1->Scale(), 2.0);
    form->SetScalePercent(100);
    // The review itself goes on, its marks shown.
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("проход 1 из 2")));
    EXPECT_TRUE(form->Chart2->findChild<TLineSeries*>("ReviewedPass")->Line()->isVisible());
}

// A FIFO's reader that goes away fails the save with the error box, and so
// does one that stops reading, after kStalledReaderSeconds; the window lives
// on either way.
TEST_F(SaveTest, AFifoWhoseReaderLeavesOrStops) {
    Run(false);
    const QByteArray fifo = QFile::encodeName(Path("fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    nextPath = Path("fifo");
    const QString stalled = QCoreApplication::translate(
                                "OutputFile", "nothing was read for %1 s: the reader has stopped")
                                .arg(kStalledReaderSeconds);
    for (const bool leaves : {true, false}) {
        SCOPED_TRACE(leaves ? "the reader leaves" : "the reader stops");
        // Opened without waiting for a writer, so that the save finds its reader.
        const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);  // a page, far less than the report
        std::thread takesTen;
        if (leaves) {
            takesTen = std::thread([reader] {
                pollfd ready{reader, POLLIN, 0};
                char ten[10];
                if (poll(&ready, 1, 60000) == 1) {
                    [[maybe_unused]] const ssize_t n = read(reader, ten, sizeof ten);
                }
                close(reader);
            });
        }
        BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
        Action("SaveReport")->trigger();
        if (leaves) {
            takesTen.join();
        } else {
            close(reader);
        }
        EXPECT_FALSE(watcher.stuck);
        ASSERT_EQ(watcher.seen.size(), 1);
        const QString says = QStringLiteral("Файл не сохранён: %1\n%2")
                                 .arg(nextPath, leaves ? SystemErrorText(EPIPE) : stalled);
        EXPECT_TRUE(watcher.seen[0].text.startsWith(says)) << watcher.seen[0].text.toStdString();
    }
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
