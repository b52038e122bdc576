#include "estimation/coefficients.h"

#include <QLineEdit>

#include "app/main_form.h"
#include "app/number_text.h"
#include "estimation/matrices.h"
#include "platform/extended.h"

double CoefficientQ(int k) {
    double sum = 0.0;
    for (int l = 1; l <= 3; ++l) {
        sum = Store(Ext(sum) + Ext(Obrat_M(k, l)) * Vect_B(l));
    }
    return sum;
}

double EstimateXStar() {
    const double q1 = CoefficientQ(2);
    const double q2 = CoefficientQ(3);
    return Store((Ext(-1.0) * q1) / (Ext(2.0) * q2));
}

void ShowFittedModel(double xStar) {
    // Q1 and Q2 were computed without fault by EstimateXStar a moment ago.
    QString q0;
    try {
        q0 = NumberToText(CoefficientQ(1));
    } catch (const EMathError&) {
        // Only the display wants Q0; its fault must not end the run.
    }
    Form1->Edit1->setText(q0);
    Form1->Edit2->setText(NumberToText(CoefficientQ(2)));
    Form1->Edit3->setText(NumberToText(CoefficientQ(3)));
    Form1->Edit4->setText(NumberToText(xStar));
}
