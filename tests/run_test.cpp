// Whole runs through the real window: press "ПУСК", dismiss the boxes as a user
// would, and check the table, the charts, the check table, the edit boxes and
// every box shown, with messages on and off, press after press.
#include <gtest/gtest.h>

#include <QLocale>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/number_text.h"
#include "tests/box_watcher.h"
#include "tests/default_run.h"
#include "tests/grid_texts.h"
#include "tests/show_window.h"
#include "widgets/application.h"
#include "window/main_form.h"

namespace {

using namespace default_run;

// Reads from row 1, since row 0 is the heading, so a table of eleven rows gives ten texts, the
// samples of one pass.
QStringList Column(const TStringGrid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->RowCount(); ++r) {
        out << g->Cell(col, r);
    }
    return out;
}

// What one press leaves behind. The `first...` lists are filled only if the "См. результат" box
// appears, so with messages off they stay empty and must not be compared.
struct RunResult {
    QStringList q, x, xx, check, edits;
    QList<QList<QPointF>> points;
    QList<SeenBox> boxes;
    // Seen at the "См. результат" box, while the first pass is on show.
    QStringList firstQ, firstX, firstXX, firstCheck, firstEdits;
};

// The parameter is the state of the messages check box: the numbers must come out the same either
// way, and only the boxes differ.
class RunTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // Set before the window is built, as the expected texts have a decimal point.
        QLocale::setDefault(QLocale::c());
        form.reset(new TForm1());
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }

    QStringList Edits() const {
        return {form->Edit1->text(), form->Edit2->text(), form->Edit3->text(), form->Edit4->text()};
    }

    // The click returns only when the run is over, because each box is modal and holds the run
    // until the watcher dismisses it. The watcher must therefore exist before the click, and the
    // first pass has to be read from inside its callback: the second pass then overwrites the
    // table.
    RunResult Press() {
        RunResult res;
        BoxWatcher watcher;
        watcher.onBox = [&](const SeenBox& b) {
            if (b.text.startsWith(QStringLiteral("См."))) {
                res.firstQ = Column(form->StringGrid1, 1);
                res.firstX = Column(form->StringGrid1, 3);
                res.firstXX = Column(form->StringGrid1, 4);
                res.firstCheck = GridTexts(form->StringGrid2);
                res.firstEdits = Edits();
            }
        };
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        EXPECT_FALSE(watcher.stuck);
        res.boxes = watcher.seen;
        res.q = Column(form->StringGrid1, 1);
        res.x = Column(form->StringGrid1, 3);
        res.xx = Column(form->StringGrid1, 4);
        res.check = GridTexts(form->StringGrid2);
        res.edits = Edits();
        for (TChart* c : {form->Chart1, form->Chart2, form->Chart3}) {
            res.points << c->Series(0)->Points();
        }
        return res;
    }

    std::unique_ptr<TForm1> form;
};

TEST_P(RunTest, TwoPassesEndingInDivisionByZero) {
    const bool messages = GetParam();
    form->CheckBox1->setChecked(messages);
    const QString title = TApplication::Instance()->Title();
    // The product of the matrix and its inverse as nine cell texts, with "1.0000" at indices 0, 4
    // and 8.
    const QStringList identity = {"1.0000", "0.0000", "0.0000", "0.0000", "1.0000",
                                  "0.0000", "0.0000", "0.0000", "1.0000"};

    const RunResult first = Press();

    // The table holds the second pass: x could not move.
    EXPECT_EQ(first.x, QStringList(10, "3.5"));
    // 3.5 squared. Ten equal x values make the second pass's matrix singular, which is what ends
    // the run in a division by zero.
    EXPECT_EQ(first.xx, QStringList(10, "12.25"));
    EXPECT_EQ(first.q, kSecondQ);
    EXPECT_EQ(Column(form->StringGrid1, 2), QStringList(10, "1"));
    // The check table and the edit boxes keep the first pass's estimate.
    EXPECT_EQ(first.check, identity);
    // The error comes before the second pass has an estimate to write, so the boxes still match a
    // fit of the first pass.
    const std::array<long double, 3> fit = ReferenceFit();
    ASSERT_EQ(first.edits.size(), 4);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(TextToNumber(first.edits[k]), fit[k], 1e-12L) << k;
    }
    // The fourth box is the parabola's top, -b/(2c): 2.70561 / (2 * 0.901515) = 1.50059.
    EXPECT_NEAR(TextToNumber(first.edits[3]), -fit[1] / (2 * fit[2]), 1e-12L);
    // Fixed numbers as well, so that a mistake shared by the program and the reference fit would
    // still show.
    EXPECT_NEAR(first.edits[0].toDouble(), 0.0135758, 1e-7);
    EXPECT_NEAR(first.edits[1].toDouble(), 2.70561, 1e-5);
    EXPECT_NEAR(first.edits[2].toDouble(), -0.901515, 1e-6);
    EXPECT_NEAR(first.edits[3].toDouble(), 1.50059, 1e-5);

    // Twenty points per chart: q over x, q over t, x over t.
    ASSERT_EQ(first.points.size(), 3);
    for (const auto& pts : first.points) {
        ASSERT_EQ(pts.size(), 20);
    }
    // Points 0 to 9 belong to the first pass and 10 to 19 to the second, so point 12 is checked
    // against `kSecondQ[2]`. Time does not restart between passes: point 10 stands at t = 5 and
    // point 19 at 9.5.
    for (int i = 0; i < 20; ++i) {
        const bool firstPass = i < 10;
        const QString x = firstPass ? kFirstX[i] : QStringLiteral("3.5");
        const QString q = firstPass ? kFirstQ[i] : kSecondQ[i - 10];
        EXPECT_EQ(NumberToText(first.points[0][i].x()), x) << i;
        EXPECT_EQ(NumberToText(first.points[0][i].y()), q) << i;
        // Compared exactly, since multiples of 0.5 have no rounding in binary.
        EXPECT_EQ(first.points[1][i].x(), 0.5 * i) << i;
        EXPECT_EQ(NumberToText(first.points[1][i].y()), q) << i;
        EXPECT_EQ(first.points[2][i].x(), 0.5 * i) << i;
        EXPECT_EQ(NumberToText(first.points[2][i].y()), x) << i;
    }

    // The boxes, in order.
    const int expectedBoxes = messages ? 3 : 1;
    ASSERT_EQ(first.boxes.size(), expectedBoxes);
    for (const SeenBox& b : first.boxes) {
        EXPECT_EQ(b.title, title);
        EXPECT_EQ(b.buttons, QStringList({"OK"}));
    }
    const SeenBox& error = first.boxes.back();
    EXPECT_EQ(error.text, "Floating point division by zero.");
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    if (messages) {
        const QStringList det = first.boxes[0].text.split(u'\n');
        ASSERT_EQ(det.size(), 3);
        EXPECT_EQ(det[0], "DETERM Matr_M:");
        EXPECT_TRUE(det[1].startsWith("317.5524")) << det[1].toStdString();
        // Counts the digits after the point: fifteen of them, whatever the length of the whole
        // part.
        EXPECT_EQ(det[1].size() - det[1].indexOf(u'.') - 1, 15);
        EXPECT_EQ(det[2], "это хорошо");
        EXPECT_EQ(first.boxes[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(first.boxes[1].text, "См. результат Matr_M*Obrat_M");
        EXPECT_EQ(first.boxes[1].icon, QMessageBox::NoIcon);
        // While the box is up, the table shows the first pass.
        EXPECT_EQ(first.firstX, kFirstX);
        EXPECT_EQ(first.firstQ, kFirstQ);
        EXPECT_EQ(first.firstXX, kFirstXX);
        EXPECT_EQ(first.firstCheck, identity);
        // The estimate was already in the edit boxes when this box opened, and nothing changed it
        // afterwards.
        EXPECT_EQ(first.firstEdits, first.edits);
    }

    // The window stays usable and the next press repeats the run.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Button1->isEnabled());
    const RunResult second = Press();
    EXPECT_EQ(second.q, first.q);
    EXPECT_EQ(second.x, first.x);
    EXPECT_EQ(second.xx, first.xx);
    EXPECT_EQ(second.check, first.check);
    EXPECT_EQ(second.edits, first.edits);
    // Holds only if a press starts the charts afresh; points added to the old ones would make
    // forty.
    EXPECT_EQ(second.points, first.points);
    // Stops the test on a mismatch, as the loop below indexes both lists by the first one's size.
    ASSERT_EQ(second.boxes.size(), first.boxes.size());
    for (int i = 0; i < first.boxes.size(); ++i) {
        EXPECT_EQ(second.boxes[i].text, first.boxes[i].text);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, RunTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
