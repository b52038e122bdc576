/*
 * Keeps a dashed line of the plant's true optimum on the chart, in step with the run and with a
 * checkable action. A new run, a sample while the action is checked, and each toggle lead to Draw,
 * which rebuilds the line from the stored plant and the first and latest sample times.
 */
#include "window/true_optimum.h"

#include <QAction>
#include <QLineSeries>
#include <QPen>

#include "core/plant.h"
#include "widgets/chart.h"

TrueOptimumOverlay::TrueOptimumOverlay(TChart* chart, QObject* parent)
    : QObject(parent), chart_(chart), action_(new QAction(tr("Истинный экстремум"), this)) {
    action_->setObjectName(QStringLiteral("ShowTrueOptimum"));
    action_->setCheckable(true);
    action_->setChecked(false);
    connect(action_, &QAction::toggled, this, &TrueOptimumOverlay::Draw);
}

void TrueOptimumOverlay::RunStarted(const RunSettings& settings) {
    plant_ = settings.plant;
    any_ = false;
    Draw();
}

// The times are kept even while the action is off, so switching it on midway or after the run
// draws the line from the first sample.
void TrueOptimumOverlay::SampleTaken(const Sample& sample) {
    if (!any_) {
        from_ = sample.t;
    }
    any_ = true;
    to_ = sample.t;
    if (action_->isChecked()) {
        Draw();
    }
}

// x_opt is a straight line in t: its two ends are enough.
void TrueOptimumOverlay::Draw() {
    const bool on = action_->isChecked();
    if (series_ == nullptr) {
        if (!on) {
            return;
        }
        series_ = chart_->AddSeries(QColor(Qt::darkGreen));
        series_->setObjectName(QStringLiteral("TrueOptimum"));
        series_->SetName(QStringLiteral("x_opt"));
        series_->Line()->setPen(QPen(QColor(Qt::darkGreen), 1, Qt::DashLine));
    }
    // Clearing comes before the early return: switching off or starting a run empties the line,
    // while the series itself stays for reuse.
    series_->Clear();
    chart_->SetKey(on ? QList<TChart::KeyRow>{{tr("истинный экстремум"), QColor(Qt::darkGreen)}}
                      : QList<TChart::KeyRow>{},
                   QStringLiteral("optimum"));
    if (!on || !any_) {
        return;
    }
    const std::optional<double> first = PlantOptimum(plant_, from_);
    const std::optional<double> last = PlantOptimum(plant_, to_);
    if (first && last) {
        series_->AddXY(from_, *first);
        series_->AddXY(to_, *last);
    }
}
