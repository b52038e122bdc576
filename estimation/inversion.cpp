/*
 * Inverts Matr_M in a working copy, one diagonal pivot per step; the determinant is computed only
 * to be shown and has no say in the inversion.
 */
#include "estimation/inversion.h"

#include <QCheckBox>

#include "app/main_form.h"
#include "app/number_text.h"
#include "platform/extended.h"
#include "platform/message_box.h"

namespace {

void ShowDeterminant() {
    const double det = Det3(Matr_M);
    const QString text = NumberToFixedText(det, 20, 15);
    // The verdict judges the text shown, not det itself: 1e-16 prints as zero at 15 decimals and
    // so counts as zero.
    const double value = Store(Ext(TextToNumber(text)));
    const QString verdict =
        value != 0.0 ? QStringLiteral("это хорошо") : QStringLiteral("это плохо");
    ShowMessage(QStringLiteral("DETERM Matr_M:\n") + text + u'\n' + verdict);
}

}  // namespace

void InvertMatrM() {
    Matrix3 w;
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            // The work is done on the transpose and transposed back at the end, which gives the
            // same inverse, since inverting and transposing can be swapped.
            w(k, l) = Matr_M(l, k);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        // Each element of t needs values of the step before, so w must stay untouched until all
        // nine are ready.
        Matrix3 t;
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c) {
                const Ext pivot = w(i, i);
                if (r == i && c == i) {
                    t(r, c) = Store(Ext(1.0) / pivot);
                } else if (r == i) {
                    t(r, c) = Store(Ext(-w(i, c)) / pivot);
                } else if (c == i) {
                    t(r, c) = Store(Ext(w(r, i)) / pivot);
                } else {
                    t(r, c) = Store(Ext(w(r, c)) - Ext(w(i, c)) * w(r, i) / pivot);
                }
            }
        }
        w = t;
    }
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            Obrat_M(k, l) = w(l, k);
        }
    }
    if (Form1->CheckBox1->isChecked()) {
        ShowDeterminant();
    }
}

double Det3(Matrix3 m) {
    return Store(Ext(m(1, 1)) * m(2, 2) * m(3, 3) + Ext(m(2, 1)) * m(3, 2) * m(1, 3) +
                 Ext(m(3, 1)) * m(1, 2) * m(2, 3) - Ext(m(3, 1)) * m(2, 2) * m(1, 3) -
                 Ext(m(2, 1)) * m(1, 2) * m(3, 3) - Ext(m(1, 1)) * m(3, 2) * m(2, 3));
}
