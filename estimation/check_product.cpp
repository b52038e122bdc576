/*
 * Multiplies Matr_M by Obrat_M and writes the product to StringGrid2; after a good inversion the
 * table reads close to the identity matrix, so InvertMatrM() has to run first.
 */
#include "estimation/check_product.h"

#include "app/main_form.h"
#include "app/number_text.h"
#include "estimation/matrices.h"
#include "platform/extended.h"

double ProductElement(int i, int j, int n) {
    double sum = 0.0;
    for (int k = 1; k <= n; ++k) {
        sum = Store(Ext(sum) + Ext(Matr_M(i, k)) * Obrat_M(k, j));
    }
    return sum;
}

void ShowCheckProduct() {
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const double v = ProductElement(i, j, 3);
            Form1->StringGrid2->SetCell(i - 1, j - 1, NumberToFixedText(v, 8, 4));
        }
    }
}
