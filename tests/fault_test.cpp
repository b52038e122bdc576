// Every fault path through the real window's error handling: the routine is
// entered through the same handler wrapper the window's events use, the error
// box shows the exact message with the period rule, what was written before
// the fault stays, and the next press of "ПУСК" runs as always. Also the runs
// under the "," separator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/main_form.h"
#include "app/number_text.h"
#include "estimation/check_product.h"
#include "estimation/coefficients.h"
#include "estimation/inversion.h"
#include "estimation/normal_equations.h"
#include "platform/decimal_separator.h"
#include "platform/handler.h"
#include "tests/box_watcher.h"
#include "tests/grid_texts.h"

namespace {

class FaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDecimalSeparator(u'.');
        form.reset(new TForm1());
        form->CheckBox1->setChecked(false);
        form->show();
    }
    void TearDown() override { SetDecimalSeparator(u'.'); }

    // Presses the start button; returns the texts of the boxes shown.
    QStringList Press() {
        BoxWatcher watcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        EXPECT_FALSE(watcher.stuck);
        QStringList texts;
        for (const SeenBox& b : watcher.seen) {
            texts << b.text;
        }
        return texts;
    }

    QStringList Snapshot() const {
        QStringList s = GridTexts(form->StringGrid1) + GridTexts(form->StringGrid2);
        s << form->Edit1->text() << form->Edit2->text() << form->Edit3->text()
          << form->Edit4->text();
        for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
            s << QString::number(chart->Series(0)->Count());
        }
        return s;
    }

    std::unique_ptr<TForm1> form;
};

Matrix3 Diagonal(double a, double b, double c) {
    Matrix3 m;
    m(1, 1) = a;
    m(2, 2) = b;
    m(3, 3) = c;
    return m;
}

TEST_F(FaultTest, EachFaultShowsItsMessageAndTheWindowGoesOn) {
    struct Case {
        const char* why;
        std::function<void(TForm1*)> arrange;
        std::function<void()> routine;
        const char* shown;
        bool writesBeforeFault = false;  // cells written before the fault keep their new texts
    };
    auto setCell = [](int c, int r, const char* text) {
        return [=](TForm1* f) { f->StringGrid1->SetCell(c, r, text); };
    };
    const Case cases[] = {
        {"a sample cell that is not a number", setCell(3, 6, "3,5"), BuildMatrM,
         "'3,5' is not a valid floating point value."},
        {"an empty sample cell", setCell(1, 2, ""), BuildVectB,
         "'' is not a valid floating point value."},
        {"a sum beyond the double range", setCell(4, 3, "1E200"), BuildMatrM,
         "Floating point overflow."},
        {"a zero pivot",
         [](TForm1*) {
             Matr_M = Diagonal(1, 1, 1);
             Matr_M(1, 2) = Matr_M(2, 1) = 1;  // rank 2: the second pivot is 0
         },
         InvertMatrM, "Floating point division by zero."},
        {"a 0/0 pivot", [](TForm1*) { Matr_M = Diagonal(1, 0, 1); }, InvertMatrM,
         "Invalid floating point operation."},
        {"a zero Q2",
         [](TForm1*) {
             Obrat_M = Diagonal(1, 1, 1);
             Vect_B(2) = 1;
             Vect_B(3) = 0;
         },
         [] { EstimateXStar(); }, "Floating point division by zero."},
        {"an overflowing check product",
         [](TForm1*) {
             Matr_M = Diagonal(1e300, 1, 1);
             Obrat_M = Diagonal(1e300, 1, 1);
         },
         ShowCheckProduct, "Floating point overflow.", true},
        {"a foreign C++ exception", [](TForm1*) {}, [] { throw std::logic_error("not ours"); },
         "not ours."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Fill the table as a run does, then break it as the case says.
        ASSERT_EQ(Press(), QStringList({"Floating point division by zero."}));
        c.arrange(form.get());
        const QStringList before = Snapshot();
        {
            BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
            Guarded(c.routine);
            ASSERT_EQ(watcher.seen.size(), 1);
            EXPECT_EQ(watcher.seen[0].text.toStdString(), c.shown);
            EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        }
        if (!c.writesBeforeFault) {
            EXPECT_EQ(Snapshot(), before);  // nothing else changed
        }
        // The window goes on: the next press runs the whole search again.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Press(), QStringList({"Floating point division by zero."}));
        EXPECT_EQ(form->Chart1->Series(0)->Count(), 20);
        EXPECT_EQ(form->StringGrid2->Cell(1, 1), "1.0000");
    }
}

TEST_F(FaultTest, CellsBeforeTheFaultKeepTheirNewValues) {
    Press();
    ShowCheckProduct();
    form->StringGrid2->SetCell(2, 2, "old");
    Matr_M = Diagonal(1, 1, 1e300);
    Obrat_M = Diagonal(1, 1, 1e300);  // element (3, 3) overflows, the last one
    BoxWatcher watcher;
    Guarded(ShowCheckProduct);
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_EQ(form->StringGrid2->Cell(0, 0), "1.0000");
    EXPECT_EQ(form->StringGrid2->Cell(1, 2), "0.0000");
    EXPECT_EQ(form->StringGrid2->Cell(2, 2), "old");
}

// The run under the "," separator, as after a change of the user's locale:
// every text uses ",", and the run ends exactly as with ".".
TEST_F(FaultTest, CommaSeparatorRun) {
    form->CheckBox1->setChecked(true);
    QList<SeenBox> dotBoxes;
    {
        BoxWatcher dotWatcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        dotBoxes = dotWatcher.seen;
    }
    const QStringList dot = Snapshot();
    QList<QList<QPointF>> dotPoints;
    for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
        dotPoints << chart->Series(0)->Points();
    }

    TakeSeparatorsFrom(QLocale(QLocale::German));
    ASSERT_EQ(DecimalSeparator(), u',');
    BoxWatcher commaWatcher;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const QStringList comma = Snapshot();

    EXPECT_EQ(form->StringGrid1->Cell(4, 1), "12,25");
    EXPECT_EQ(form->StringGrid1->Cell(1, 1), "-2,84");
    EXPECT_EQ(form->StringGrid2->Cell(0, 1), "0,0000");
    ASSERT_EQ(comma.size(), dot.size());
    for (int i = 0; i < dot.size(); ++i) {
        QString expected = dot[i];
        EXPECT_EQ(comma[i], expected.replace(u'.', u','));
    }
    for (int i = 0; i < 3; ++i) {
        TChart* chart = QList<TChart*>{form->Chart1, form->Chart2, form->Chart3}[i];
        EXPECT_EQ(chart->Series(0)->Points(), dotPoints[i]);
    }
    ASSERT_EQ(commaWatcher.seen.size(), 3);
    ASSERT_EQ(dotBoxes.size(), 3);
    EXPECT_EQ(commaWatcher.seen[0].text, dotBoxes[0].text.replace(u'.', u','));
    EXPECT_TRUE(commaWatcher.seen[0].text.contains("317,5524"));
    EXPECT_EQ(commaWatcher.seen[1].text, "См. результат Matr_M*Obrat_M");
    EXPECT_EQ(commaWatcher.seen[2].text, "Floating point division by zero.");
    EXPECT_EQ(TChart::ValueText(1234.5), "1.234,5");
}

}  // namespace
