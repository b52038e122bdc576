// The main window: start-up state, the messages switch, the grids, the charts'
// series, the boxes and the layout, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/errors.h"
#include "core/number_text.h"
#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "widgets/application.h"
#include "widgets/handler.h"
#include "widgets/message_box.h"
#include "window/help_window.h"
#include "window/main_form.h"

namespace {

// The fixture builds a new window for each test, so no test sees clicks, grid texts or sizes left
// by another, and the unique_ptr deletes the window when the test ends. SetUp does not show it; a
// test that depends on focus or on scroll bars has to show it first.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { form.reset(new TForm1()); }
    std::unique_ptr<TForm1> form;
};

// Cell takes the column first and the row second. The list is as long as ColCount(), so comparing
// it with an expected list also catches a missing or extra column.
QStringList Row(const TStringGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->ColCount(); ++c) {
        cells << g->Cell(c, row);
    }
    return cells;
}

TEST_F(WindowTest, StartUpState) {
    // The global pointer must name the form that SetUp has just built.
    EXPECT_EQ(Form1, form.get());
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_FALSE(form->isVisible());  // built and created, not shown

    const TStringGrid* t = form->StringGrid1;
    ASSERT_EQ(t->ColCount(), 5);
    ASSERT_EQ(t->RowCount(), 11);
    EXPECT_EQ(Row(t, 0), QStringList({"№", "q", "f1 (1)", "f2 (x)", "f3 (x*x)"}));
    // Row 0 is the header, so the samples begin at row 1. The row number and the constant 1 of the
    // f1 column stand there before a run; q, x and x*x are blank.
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(Row(t, r), QStringList({QString::number(r), "", "1", "", ""})) << r;
    }
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(form->StringGrid2->Cell(c, r), "");
        }
    }
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->CheckBox1->text(), "С сообщениями");
    for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
        EXPECT_EQ(chart->Series(0)->Count(), 0);
    }
    // The numbers of the series and of the charts do not match: Series1 is drawn in Chart2 and
    // Series2 in Chart3.
    EXPECT_EQ(form->Series1, form->Chart2->Series(0));
    EXPECT_EQ(form->Series2, form->Chart3->Series(0));
    // Before a run the edit boxes hold their own names as text.
    const QStringList edits = {form->Edit1->text(), form->Edit2->text(), form->Edit3->text(),
                               form->Edit4->text()};
    EXPECT_EQ(edits, QStringList({"Edit1", "Edit2", "Edit3", "Edit4"}));
}

// "О программе…" names the program's version and licence, and opens Qt's own
// About over itself; both close as any box does.
TEST_F(WindowTest, AboutBoxNamesVersionAndLicence) {
    auto* about = form->findChild<QAction*>(QStringLiteral("About"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "О программе…");
    QString text;
    QString qtTitle;
    // The checks below trigger() count on it returning after the boxes have closed, so the boxes
    // are read and closed from a timer that fires while they are open.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A tick can come before a box is up or between two boxes; it does nothing and the next
        // one looks again.
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        // The object name tells the two boxes apart: one that is not AboutBox is taken for Qt's
        // own, whose title is kept before it is closed.
        if (box->objectName() != QStringLiteral("AboutBox")) {
            qtTitle = box->windowTitle();
            box->done(0);
        } else if (text.isEmpty()) {
            // The stored text doubles as the mark that the button has been pressed, so later ticks
            // do not press it again.
            text = box->text();
            EXPECT_EQ(box->windowTitle(), "О программе");
            // The click is queued and not made here, because it opens a second box and may not
            // return until that box closes. This handler has to return first, so that the timer
            // can fire again and close it.
            QTimer::singleShot(0, box->findChild<QPushButton*>(QStringLiteral("AboutQt")),
                               &QPushButton::click);
        } else if (!qtTitle.isEmpty()) {
            // A title in qtTitle means that Qt's box has come and gone, so the first box can close
            // and let trigger() return.
            box->done(0);
        }
    });
    // The timer has to run before trigger(), which holds up the lines after it.
    poll.start(5);
    about->trigger();
    EXPECT_TRUE(text.contains("Версия " EXTREMUM_VERSION)) << text.toStdString();
    EXPECT_TRUE(text.contains("GPL-3.0-or-later")) << text.toStdString();
    EXPECT_TRUE(text.contains("/usr/share/common-licenses/GPL-3")) << text.toStdString();
    EXPECT_TRUE(qtTitle.contains("Qt")) << qtTitle.toStdString();
}

TEST_F(WindowTest, CheckBoxCaptionFollowsItsState) {
    QCheckBox* box = form->CheckBox1;
    // The click goes 6 px from the left edge at half height, not to the widget's centre, where
    // mouseClick aims by default.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), "Без сообщений");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->text(), "С сообщениями");

    // The handler runs on a change of state only, whoever makes it.
    box->setText("unchanged");
    // The box is checked already, so this is no change and the marker text must survive. The
    // setChecked(false) below is a change and must replace it.
    box->setChecked(true);
    EXPECT_EQ(box->text(), "unchanged");
    box->setChecked(false);
    EXPECT_EQ(box->text(), "Без сообщений");
}

// The grid shows the texts that the fit reads back, before a run and after one.
TEST_F(WindowTest, SampleGridShowsTheCoreTable) {
    // The table is read through this reference again after the run, so the second turn of the loop
    // compares the grid with what the run wrote.
    const SampleTable& table = form->Samples();
    // With the messages off, the error box that ends the default run is the one box left, hence
    // the count of 1 below.
    form->CheckBox1->setChecked(false);
    // The click comes at the end of a turn: the first turn compares the start-up texts and then
    // runs, the second compares the texts of that run and then runs again. The second run must
    // give the same q, so a run may not depend on the one before.
    for (const char* when : {"before a run", "after a run"}) {
        SCOPED_TRACE(when);
        ASSERT_EQ(form->StringGrid1->RowCount(), table.RowCount());
        for (int r = 0; r < table.RowCount(); ++r) {
            for (int c = 0; c < table.ColCount(); ++c) {
                EXPECT_EQ(form->StringGrid1->Cell(c, r), table.Cell(c, r)) << c << "," << r;
            }
        }
        // The watcher has to exist before the click, which does not return while a box is open.
        BoxWatcher watcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_EQ(table.Cell(SampleColumn::kQ, 1), "-2.84");  // the second pass
    }
}

TEST_F(WindowTest, GridsIgnoreTyping) {
    form->show();
    for (TStringGrid* grid : {form->StringGrid1, form->StringGrid2}) {
        // SetCell, the program's own way to write a cell, must still work; the 7 it leaves is the
        // marker that the keys below must not change.
        grid->SetCell(1, 1, "7");
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        // The keys cover the usual ways into and out of an item view's editor: typing over the
        // cell, F2, Return, and the two erasing keys.
        QTest::keyClicks(grid, "123");
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClicks(grid, "x");
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClick(grid, Qt::Key_Backspace);
        EXPECT_EQ(grid->Cell(1, 1), "7");
        EXPECT_EQ(grid->findChild<QLineEdit*>(), nullptr);  // no editor opened
    }
}

TEST_F(WindowTest, LayoutSpotCheck) {
    struct Place {
        QWidget* w;
        QRect rect;
    };
    // The numbers are x, y, width and height in pixels.
    const Place places[] = {
        {form->StringGrid1, {32, 32, 209, 345}}, {form->Button1, {80, 432, 121, 33}},
        {form->StringGrid2, {312, 72, 129, 97}}, {form->Edit4, {624, 224, 121, 21}},
        {form->Chart1, {464, 256, 400, 217}},    {form->Chart3, {464, 680, 393, 201}},
        {form->CheckBox1, {88, 512, 105, 17}},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.w->geometry(), p.rect) << p.w->objectName().toStdString();
        // The widget must also be found by its object name, and the lookup must give this same
        // widget.
        EXPECT_EQ(form->findChild<QWidget*>(p.w->objectName()), p.w);
    }
    EXPECT_EQ(form->Label1->pos(), QPoint(64, 8));
    EXPECT_EQ(form->Label4->text(), "X*");
    EXPECT_EQ(form->Label3->text(), "перемножения матриц");
    EXPECT_EQ(form->Label5->font().pixelSize(), 19);
    EXPECT_TRUE(form->Label5->font().bold());
    EXPECT_EQ(form->Label1->font().pixelSize(), 16);
    EXPECT_EQ(form->Button1->text(), "ПУСК");
    EXPECT_FALSE(form->Button1->isDefault());

    // All cells of both grids show without scrolling; the window scrolls to Chart3.
    ASSERT_TRUE(ShowAndActivate(form.get()));
    // Scroll bars appear and go as events are handled, so the test waits for the state instead of
    // reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->verticalScrollBar()->isVisible(); }));
    EXPECT_FALSE(form->StringGrid1->verticalScrollBar()->isVisible());
    EXPECT_FALSE(form->StringGrid1->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->StringGrid2->horizontalScrollBar()->isVisible());
    // Each cell is 40 x 30 with a grid line after it; the sunken border takes 2 px a side.
    const QRect last = form->StringGrid1->visualItemRect(form->StringGrid1->item(10, 4));
    // item() takes row and column, the reverse of Cell(). Row 10, column 4 starts at x = 4 * 41 =
    // 164 and y = 10 * 31 = 310.
    EXPECT_EQ(last, QRect(4 * 41, 10 * 31, 40, 30));
    // Five columns and eleven rows need 205 x 341 px. With 2 px of border on both sides that is
    // 209 x 345, the size of StringGrid1 in the table above, so changing a cell size means
    // changing the grid's size too.
    EXPECT_EQ(form->StringGrid1->viewport()->size(), QSize(5 * 41, 11 * 31));
    // The content ends where Chart3 does: 680 + 201 = 881.
    EXPECT_EQ(form->widget()->height(), 881);
    // 1000 px is more than the 881 of the content, so the vertical scroll bar has to go.
    form->resize(form->width(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->verticalScrollBar()->isVisible(); }));
}

struct Point {
    double x;
    double y;
};

// x values kept ascending: a point goes after the last point whose x is not greater.
TEST_F(WindowTest, SeriesKeepsAscendingX) {
    // The points are added in the order of added, and the series must then hold them in the order
    // of kept.
    struct Case {
        const char* why;
        std::vector<Point> added;
        std::vector<Point> kept;
    };
    const Case cases[] = {
        {"in order", {{1, 10}, {2, 20}, {3, 30}}, {{1, 10}, {2, 20}, {3, 30}}},
        {"equal x keeps arrival order", {{1, 1}, {1, 2}, {1, 3}}, {{1, 1}, {1, 2}, {1, 3}}},
        {"smaller x goes before the first larger",
         {{1, 1}, {3, 3}, {2, 2}},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"equal to an inner x goes after it",
         {{1, 1}, {2, 2}, {3, 3}, {2, 9}},
         {{1, 1}, {2, 2}, {2, 9}, {3, 3}}},
        {"smallest goes to the front", {{5, 5}, {6, 6}, {-1, 0}}, {{-1, 0}, {5, 5}, {6, 6}}},
    };
    // One series serves all the cases, so it is cleared before each of them.
    TLineSeries* s = form->Chart1->Series(0);
    for (const Case& c : cases) {
        s->Clear();
        for (const Point& p : c.added) {
            s->AddXY(p.x, p.y);
        }
        // The count is asserted first because the loop below indexes kept by the series' own
        // count.
        ASSERT_EQ(s->Count(), int(c.kept.size())) << c.why;
        for (int i = 0; i < s->Count(); ++i) {
            EXPECT_EQ(s->XValue(i), c.kept[i].x) << c.why << " #" << i;
            EXPECT_EQ(s->YValue(i), c.kept[i].y) << c.why << " #" << i;
        }
        // The drawn line follows the same order, from the next pass of the event loop.
        QCoreApplication::sendPostedEvents();
        // The line is filled later than the series, so its length is asserted before its points
        // are read.
        ASSERT_EQ(s->Line()->count(), s->Count());
        for (int i = 0; i < s->Count(); ++i) {
            EXPECT_EQ(s->Line()->at(i), QPointF(s->XValue(i), s->YValue(i))) << c.why;
        }
    }
}

// The charts write their legend and labels in the window's format.
TEST(ChartText, FollowsTheChartsFormat) {
    TChart chart;
    EXPECT_EQ(chart.ValueText(-1234.5678), "-1,234.568");
    // The first character is the decimal mark, the second the group separator. The value is
    // rounded to three decimals in both formats: .5678 becomes .568.
    chart.SetNumberFormat(NumberFormat{u',', u' '});
    EXPECT_EQ(chart.ValueText(-1234.5678), "-1 234,568");
}

// The cases fix the rule together: the folder goes, with either kind of slash, then the rest from
// the first dot on, and the letters after the first become small. EXTREM.EXE is cut to EXTREM and
// shown as Extrem; a name that starts with a dot leaves nothing.
TEST(ApplicationTitle, FromTheProgramFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"DEMO.EXE", "Demo"},
        {"run.me.exe", "run"},
        {"C:\\Program Files\\LAB\\EXTREM.EXE", "Extrem"},
        {"/usr/bin/extremum", "extremum"},  // the first letter keeps its case
        {"/opt/x.y/Prog", "Prog"},          // dots in the directory do not count
        {"ABC", "Abc"},
        {".hidden", ""},
    };
    for (const auto& [path, title] : cases) {
        EXPECT_EQ(ApplicationTitle(path).toStdString(), title) << path;
    }
    EXPECT_EQ(TApplication::Instance()->Title(),
              ApplicationTitle(QCoreApplication::applicationFilePath()));
}

// A full stop is added when the last character sorts above '.'. So ')' and ',' get none, while
// '/', which comes right after '.', gets one, as digits, letters and quotes do. An empty message
// stays empty.
TEST(ErrorBox, PeriodRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"Ends with a period.", "Ends with a period."},
        {"(in brackets)", "(in brackets)"},  // ')' sorts below '.'
        {"'x' is not a valid floating point value", "'x' is not a valid floating point value."},
        {"ends in 5", "ends in 5."},
        {"", ""},
        {"comma,", "comma,"},
        {"slash/", "slash/."},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorBoxText(message).toStdString(), shown);
    }
}

TEST(Boxes, MessageBoxLook) {
    // Escape closes the box here, which works for a box whose escape button is set; okIsEscape
    // below checks that it is OK.
    BoxWatcher watcher(BoxWatcher::Dismiss::Escape);
    ShowMessage("first line\nsecond line");
    ASSERT_EQ(watcher.seen.size(), 1);
    const SeenBox& b = watcher.seen.front();
    EXPECT_EQ(b.title, TApplication::Instance()->Title());
    EXPECT_EQ(b.text, "first line\nsecond line");
    EXPECT_EQ(b.icon, QMessageBox::NoIcon);
    EXPECT_EQ(b.buttons, QStringList({"OK"}));
    EXPECT_TRUE(b.okIsDefault);
    EXPECT_TRUE(b.okIsEscape);
    EXPECT_FALSE(watcher.stuck);
}

// An error escaping a handler shows the error box and nothing escapes further.
TEST(Boxes, EscapedErrorsShowTheErrorBox) {
    // The cases are the program's own errors, a standard exception and a thrown value that is no
    // exception and so has no message to show. The texts follow the full stop rule above.
    struct Case {
        std::function<void()> handler;
        const char* shown;
    };
    const Case cases[] = {
        {[] { throw EZeroDivide(); }, "Floating point division by zero."},
        {[] { throw EConvertError::NotAFloat("abc"); },
         "'abc' is not a valid floating point value."},
        {[] { throw std::runtime_error("foreign failure"); }, "foreign failure."},
        {[] { throw 42; }, "Unknown error."},
    };
    for (const Case& c : cases) {
        BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
        // If the error got through Guarded, it would leave the test body here and fail the test.
        Guarded(c.handler);
        ASSERT_EQ(watcher.seen.size(), 1) << c.shown;
        EXPECT_EQ(watcher.seen[0].text.toStdString(), c.shown);
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(watcher.seen[0].title, TApplication::Instance()->Title());
        EXPECT_FALSE(watcher.stuck);
    }
}

// With the help open and active beside the window, a run's boxes belong to the
// window that runs, each of them, even when the help is made active again
// between them (as a window manager does when a box closes), the error box
// that ends the run included.
TEST(Boxes, RunBoxesBelongToTheRunningWindowOverTheHelp) {
    // The default locale is set before the form is built, so that the run does not depend on the
    // locale of the machine.
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    ASSERT_TRUE(ShowAndActivate(&form));
    QAction* helpItem = form.findChild<QAction*>(QStringLiteral("Help"));
    ASSERT_NE(helpItem, nullptr);
    helpItem->trigger();
    auto* help = form.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(ShowAndActivate(help));
    // This is the condition under test: without the help active, the owner check below would prove
    // nothing.
    ASSERT_EQ(QApplication::activeWindow(), help);

    // One entry is added per box, in the order of watcher.seen, so an index means the same box in
    // both lists.
    QList<QWidget*> owners;
    BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
    watcher.onBox = [&](const SeenBox&) {
        QWidget* box = QApplication::activeModalWidget();
        // A missing box is recorded as a null owner and not skipped, which keeps the two lists in
        // step and fails the comparison below.
        owners << (box != nullptr ? box->parentWidget() : nullptr);
        // The help is made active again after each box is seen, so a box that took the active
        // window as its owner would get the help.
        QApplication::setActiveWindow(help);
    };
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_FALSE(watcher.stuck);
    // The messages are on by default, so boxes of the run itself come before the error box that
    // ends it.
    ASSERT_GE(watcher.seen.size(), 3);
    EXPECT_EQ(watcher.seen.back().icon, QMessageBox::Critical);
    for (qsizetype i = 0; i < owners.size(); ++i) {
        EXPECT_EQ(owners[i], &form) << watcher.seen[i].text.toStdString();
    }
}

}  // namespace
