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

#include "core/errors.h"
#include "core/fit/estimation.h"
#include "core/number_text.h"
#include "tests/box_watcher.h"
#include "tests/grid_texts.h"
#include "tests/user_locale.h"
#include "widgets/handler.h"
#include "window/main_form.h"
#include "window/window_sink.h"

namespace {

class FaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        form.reset(new TForm1());
        form->CheckBox1->setChecked(false);
        form->show();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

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

SampleTable BrokenTable(int col, int row, const char* text) {
    SampleTable table;
    InitSampleTable(table);
    FillUnitColumn(table);
    for (int r = 1; r <= 10; ++r) {
        table.SetCell(SampleColumn::kQ, r, "1");
        table.SetCell(SampleColumn::kX, r, QString::number(r));
        table.SetCell(SampleColumn::kX2, r, QString::number(r * r));
    }
    table.SetCell(col, row, text);
    return table;
}

TEST_F(FaultTest, EachFaultShowsItsMessageAndTheWindowGoesOn) {
    struct Case {
        const char* why;
        std::function<void()> routine;
        const char* shown;
    };
    const Case cases[] = {
        {"a sample cell that is not a number", [] { BuildMatrM(BrokenTable(3, 6, "3,5")); },
         "'3,5' is not a valid floating point value."},
        {"an empty sample cell", [] { BuildVectB(BrokenTable(1, 2, "")); },
         "'' is not a valid floating point value."},
        {"a sum beyond the double range", [] { BuildMatrM(BrokenTable(4, 3, "1E200")); },
         "Floating point overflow."},
        {"a zero pivot",
         [] {
             Matrix3 m = Diagonal(1, 1, 1);
             m(1, 2) = m(2, 1) = 1;  // rank 2: the second pivot is 0
             InvertMatrM(m);
         },
         "Floating point division by zero."},
        {"a 0/0 pivot", [] { InvertMatrM(Diagonal(1, 0, 1)); },
         "Invalid floating point operation."},
        {"a zero Q2",
         [] {
             Vector3 b;
             b(2) = 1;
             EstimateXStar(Diagonal(1, 1, 1), b);
         },
         "Floating point division by zero."},
        {"an overflowing check product",
         [] {
             CheckTexts texts;
             WriteCheckProduct(Diagonal(1e300, 1, 1), Diagonal(1e300, 1, 1), texts, NumberFormat{});
         },
         "Floating point overflow."},
        {"a foreign C++ exception", [] { throw std::logic_error("not ours"); }, "not ours."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(Press(), QStringList({"Floating point division by zero."}));
        {
            BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
            Guarded(c.routine);
            ASSERT_EQ(watcher.seen.size(), 1);
            EXPECT_EQ(watcher.seen[0].text.toStdString(), c.shown);
            EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        }
        // The window goes on: the next press runs the whole search again.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Press(), QStringList({"Floating point division by zero."}));
        EXPECT_EQ(form->Chart1->Series(0)->Count(), 20);
        EXPECT_EQ(form->StringGrid2->Cell(1, 1), "1.0000");
    }
}

// A fault in the window's own run: the error box names it, the window shows
// what the run had computed before it, and the next press repeats the run.
TEST(WindowRunFaultTest, TheWindowKeepsWhatCameBeforeTheFault) {
    struct Case {
        const char* why;
        RunSettings settings;
        const char* shown;
        int points;         // on each chart
        QString firstEdit;  // Edit1 after the run
    };
    RunSettings flat;
    flat.plant.a = flat.plant.b = flat.plant.c = 0.0;  // every q is 0: M is singular at once
    const Case cases[] = {
        {"the default run, singular in its second pass", RunSettings{},
         "Floating point division by zero.", 20, "0.0135757575758907"},
        {"a flat plant, 0/0 in the first pass", flat, "Invalid floating point operation.", 10,
         "Edit1"},
    };
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TForm1 form(c.settings);
        form.CheckBox1->setChecked(false);
        form.show();
        QStringList first;
        for (int press = 0; press < 2; ++press) {
            BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            ASSERT_EQ(watcher.seen.size(), 1);
            EXPECT_EQ(watcher.seen[0].text.toStdString(), c.shown);
            EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(form.isVisible());
            for (TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
                EXPECT_EQ(chart->Series(0)->Count(), c.points);
            }
            EXPECT_EQ(form.Edit1->text(), c.firstEdit);
            // The table shows the pass that faulted, as the run record has it.
            const PassRecord& last = form.LastRun().passes.back();
            EXPECT_EQ(form.StringGrid1->Cell(SampleColumn::kQ, 10), last.samples.back().qText);
            const QStringList now = GridTexts(form.StringGrid1) + GridTexts(form.StringGrid2);
            if (press == 0) {
                first = now;
            } else {
                EXPECT_EQ(now, first);
            }
        }
    }
}

// A check product that overflowed part-way: the window shows the cells written
// before the fault and keeps the others.
TEST_F(FaultTest, CellsBeforeTheFaultKeepTheirNewValues) {
    Press();
    form->StringGrid2->SetCell(2, 2, "old");
    form->StringGrid2->SetCell(0, 0, "old");
    PassFit fit;
    EXPECT_THROW(
        WriteCheckProduct(Diagonal(1, 1, 1e300), Diagonal(1, 1, 1e300), fit.check, NumberFormat{}),
        EOverflow);  // element (3, 3), the last one, overflows
    WindowControls controls;
    controls.check = form->StringGrid2;
    WindowSink sink(controls, NumberFormat{});
    sink.PassFitted(1, fit);
    EXPECT_EQ(form->StringGrid2->Cell(0, 0), "1.0000");
    EXPECT_EQ(form->StringGrid2->Cell(1, 2), "0.0000");
    EXPECT_EQ(form->StringGrid2->Cell(2, 2), "old");
}

// The run under the "," separator, as after a change of the user's locale:
// every text uses ",", and the run ends exactly as with ".".
TEST_F(FaultTest, CommaSeparatorRun) {
    form->CheckBox1->setChecked(true);
    QStringList dotBoxes = Press();
    const QStringList dot = Snapshot();
    QList<QList<QPointF>> dotPoints;
    for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
        dotPoints << chart->Series(0)->Points();
    }

    // The user's locale changes while the window is open.
    ChangeUserLocale(form.get(), QLocale(QLocale::German));
    const QStringList commaBoxes = Press();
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
    ASSERT_EQ(commaBoxes.size(), 3);
    ASSERT_EQ(dotBoxes.size(), 3);
    EXPECT_EQ(commaBoxes[0], dotBoxes[0].replace(u'.', u','));
    EXPECT_TRUE(commaBoxes[0].contains("317,5524"));
    EXPECT_EQ(commaBoxes[1], "См. результат Matr_M*Obrat_M");
    EXPECT_EQ(commaBoxes[2], "Floating point division by zero.");
    EXPECT_EQ(form->Chart1->ValueText(1234.5), "1.234,5");
}

// A change of the locale during the first box of a run waits for the run's end:
// the run's texts and boxes keep "." throughout, the next run writes ",".
TEST_F(FaultTest, LocaleChangeDuringRunTakenAfterIt) {
    form->CheckBox1->setChecked(true);
    QStringList dotBoxes = Press();
    const QStringList dot = Snapshot();

    QList<SeenBox> changedBoxes;
    {
        BoxWatcher watcher;
        watcher.onBox = [this, &watcher](const SeenBox&) {
            if (watcher.seen.size() == 1) {
                ChangeUserLocale(form.get(), QLocale(QLocale::German));
            }
        };
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        changedBoxes = watcher.seen;
    }
    EXPECT_EQ(Snapshot().join(u'|').toStdString(), dot.join(u'|').toStdString());
    ASSERT_EQ(changedBoxes.size(), dotBoxes.size());
    for (int i = 0; i < dotBoxes.size(); ++i) {
        EXPECT_EQ(changedBoxes[i].text.toStdString(), dotBoxes[i].toStdString());
    }
    // Taken once the run has ended, by the charts too.
    EXPECT_EQ(form->Chart1->ValueText(1234.5), "1.234,5");

    const QStringList commaBoxes = Press();
    EXPECT_EQ(form->StringGrid1->Cell(4, 1), "12,25");
    QString edit1 = dot[dot.size() - 7];
    EXPECT_EQ(form->Edit1->text(), edit1.replace(u'.', u','));
    ASSERT_FALSE(commaBoxes.isEmpty());
    EXPECT_EQ(commaBoxes[0], dotBoxes[0].replace(u'.', u','));
}

}  // namespace
