// What a user of a desktop table and chart expects: copying cells, and names
// and cells that a screen reader can read.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "tests/show_window.h"
#include "window/main_form.h"

namespace {

// Shows a main form and checks what leaves it through the clipboard and through Qt's accessibility
// interfaces. SetUp builds a new window before each test, so cells written in one test do not
// reach the next. The tests write cells or press keys on the form's own widgets, then compare the
// copied text or the accessible names with the grid cells and captions.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.reset(new TForm1());
        // A fatal failure here makes gtest skip the test body, so no test presses keys in a window
        // that did not come up.
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(DesktopTest, CtrlCCopiesTheSelectedCellsAsTabSeparatedRows) {
    TStringGrid* g = form->StringGrid1;
    g->SetCell(1, 2, "1.75");
    g->SetCell(3, 2, "0.8");
    g->SetCell(1, 3, "-0.559999999999999");
    g->SetCell(3, 3, "1.1");
    g->setFocus();
    g->setCurrentCell(2, 1);
    // Qt takes row before column (top, left, bottom, right), while SetCell and Cell take column
    // before row. This selects rows 2 to 3 and columns 1 to 3; the middle "1" of each copied row
    // comes from column 2, which the test does not write.
    g->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 3), true);
    // Emptied first, so the text compared below can only come from the key press.
    QApplication::clipboard()->clear();
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1.75\t1\t0.8\n-0.559999999999999\t1\t1.1");
    EXPECT_EQ(g->Cell(1, 2), "1.75");  // copying changes nothing

    // A single current cell copies alone; fixed cells cannot be selected.
    g->clearSelection();
    g->setCurrentCell(3, 3);
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1.1");
    g->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    EXPECT_FALSE(g->item(0, 0)->isSelected());
    EXPECT_FALSE(g->item(1, 0)->isSelected());
}

TEST_F(DesktopTest, EveryControlHasAnAccessibleName) {
    const std::pair<QWidget*, QString> expected[] = {
        {form->StringGrid1, "Samples"},
        {form->StringGrid2, "Check product"},
        {form->Chart1, "q(x)"},
        {form->Chart2, "q(t)"},
        {form->Chart3, "x(t)"},
        {form->Edit1, "Q0"},
        {form->Edit2, "Q1"},
        {form->Edit3, "Q2"},
        {form->Edit4, "X*"},
        {form->Button1, "ПУСК"},
        {form->CheckBox1, "С сообщениями"},
        {form->Label1, "Исходные значения"},
        {form->Label3, "перемножения матриц"},
        {form->Label4, "X*"},
    };
    for (const auto& [widget, name] : expected) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(iface, nullptr) << widget->objectName().toStdString();
        EXPECT_EQ(iface->text(QAccessible::Name), name) << widget->objectName().toStdString();
    }
    // The check box says what its caption says, also after a click.
    form->CheckBox1->click();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->CheckBox1)->text(QAccessible::Name),
              "Без сообщений");
}

TEST_F(DesktopTest, GridsExposeTheirCells) {
    // Column 2, row 1 lies off the diagonal, so an interface that swapped rows and columns would
    // not pass unnoticed.
    form->StringGrid2->SetCell(2, 1, "0.0000");
    for (TStringGrid* g : {form->StringGrid1, form->StringGrid2}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(g);
        ASSERT_NE(iface, nullptr);
        QAccessibleTableInterface* table = iface->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), g->RowCount());
        EXPECT_EQ(table->columnCount(), g->ColCount());
        for (int r = 0; r < g->RowCount(); ++r) {
            for (int c = 0; c < g->ColCount(); ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                // Blank cells need an interface too; their name is then the empty text.
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->text(QAccessible::Name), g->Cell(c, r)) << c << "," << r;
            }
        }
    }
}

}  // namespace
