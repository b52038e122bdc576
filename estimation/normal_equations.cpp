/*
 * Forms the least-squares sums from the texts of StringGrid1, with q in column 1 and the three
 * basis functions in columns 2 to 4; the table must be filled before either builder runs.
 */
#include "estimation/normal_equations.h"

#include "app/main_form.h"
#include "app/number_text.h"
#include "estimation/matrices.h"
#include "platform/extended.h"

Matrix3 Matr_M;
Matrix3 Obrat_M;
Vector3 Vect_B;

namespace {

double ReadCell(int col, int row) {
    return Store(Ext(TextToNumber(Form1->StringGrid1->Cell(col, row))));
}

// Row 0 is not data: a table of 5 rows gives n = 4, read as rows 1 to 4.
int DataRows() {
    return Form1->StringGrid1->RowCount() - 1;
}

}  // namespace

double ColumnProductSum(int colA, int colB, int n) {
    double sum = 0.0;
    for (int r = 1; r <= n; ++r) {
        const double a = ReadCell(colA, r);
        const double b = ReadCell(colB, r);
        sum = Store(Ext(sum) + Ext(a) * b);
    }
    return sum;
}

void BuildMatrM() {
    const int n = DataRows();
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            Matr_M(i, j) = ColumnProductSum(i + 1, j + 1, n);
        }
    }
}

void BuildVectB() {
    const int n = DataRows();
    for (int k = 1; k <= 3; ++k) {
        Vect_B(k) = ColumnProductSum(1, k + 1, n);
    }
}
