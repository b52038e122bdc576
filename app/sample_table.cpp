/*
 * Labels the table of the global Form1 and fills its constant column; both functions reach the
 * grid through that pointer, so the form must exist before either of them is called.
 */
#include "app/sample_table.h"

#include "app/main_form.h"

void InitSampleTable() {
    TStringGrid* grid = Form1->StringGrid1;
    if (grid->Cell(0, 0) == QStringLiteral("№")) {
        return;
    }
    grid->SetCell(0, 0, QStringLiteral("№"));
    grid->SetCell(1, 0, QStringLiteral("q"));
    grid->SetCell(2, 0, QStringLiteral("f1 (1)"));
    grid->SetCell(3, 0, QStringLiteral("f2 (x)"));
    grid->SetCell(4, 0, QStringLiteral("f3 (x*x)"));
    for (int r = 1; r <= 10; ++r) {
        grid->SetCell(0, r, QString::number(r));
    }
}

void FillUnitColumn() {
    TStringGrid* grid = Form1->StringGrid1;
    const int n = grid->RowCount() - 1;
    for (int r = 1; r <= n; ++r) {
        grid->SetCell(2, r, QStringLiteral("1"));
    }
}
