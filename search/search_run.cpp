/*
 * Runs the extremum search: a pass moves x in equal steps, feeds the plant and fills the table and
 * charts, then the estimation calls yield xStar, which sets the next pass's step. The estimation
 * calls take no samples as arguments, so they must follow the sampling loop and keep their order.
 */
#include "search/search_run.h"

#include <QCheckBox>

#include "app/main_form.h"
#include "app/number_text.h"
#include "estimation/check_product.h"
#include "estimation/coefficients.h"
#include "estimation/inversion.h"
#include "estimation/normal_equations.h"
#include "platform/extended.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "search/plant.h"

namespace {

// The step moves x only toward an estimate at least this far above it. Held at
// extended precision, above the double nearest 0.015.
constexpr long double kForwardThreshold = 0.015L;
constexpr double kFirstPassProbe = 0.6;
constexpr double kSampleFraction = 0.5;
constexpr double kTimePerSample = 0.5;
constexpr double kTimeLimit = 5.0;
constexpr int kPauseMs = 2;

}  // namespace

void RunSearch() {
    double x = 0.5;
    PlantState plant{};
    InitPlant(plant, x);
    double xStar = 0.0;
    double t = 0.0;

    // The limit is tested only between passes: with ten rows, t is exactly 5.0 after the first
    // pass, so a second still runs.
    while (t <= kTimeLimit) {
        double dx = Store(Ext(xStar) - x);
        if (Ext(dx) < Ext(kForwardThreshold)) {
            dx = 0.0;
        }
        // At the start xStar is 0 and x is 0.5, so dx becomes 0 and the probe alone gives s = 0.6,
        // moving x by 0.3 per row.
        const double s = (t == 0.0) ? Store(Ext(dx) + kFirstPassProbe) : dx;

        TStringGrid* table = Form1->StringGrid1;
        for (int r = 1; r <= table->RowCount() - 1; ++r) {
            x = Store(Ext(x) + Ext(s) * kSampleFraction);
            const double q = StepPlant(plant, x);
            table->SetCell(3, r, NumberToText(x));
            table->SetCell(1, r, NumberToText(q));
            table->SetCell(4, r, NumberToText((Ext(x) * x).Value()));
            Form1->Chart1->Series(0)->AddXY(x, q);
            Form1->Chart2->Series(0)->AddXY(t, q);
            Form1->Chart3->Series(0)->AddXY(t, x);
            t = Store(Ext(t) + kTimePerSample);
        }

        BuildMatrM();
        InvertMatrM();
        BuildVectB();
        xStar = EstimateXStar();
        ShowFittedModel(xStar);
        ShowCheckProduct();

        Form1->Repaint();
        if (Form1->CheckBox1->isChecked()) {
            ShowMessage(QStringLiteral("См. результат Matr_M*Obrat_M"));
        }
        Pause(kPauseMs);
    }
}
