/*
 * Draws the points of the run before the current one in grey on three charts, each switched by its
 * own checkable action. RunEnded gathers a finished run in last_, RunStarted moves that to
 * previous_, and Draw shows previous_ alone. Charts, actions, series and point lists share one
 * index.
 */
#include "window/previous_run.h"

#include <QAction>
#include <QLineSeries>
#include <QPen>

#include "widgets/chart.h"

PreviousRunOverlay::PreviousRunOverlay(const std::array<TChart*, 3>& charts, QObject* parent)
    : QObject(parent), charts_(charts) {
    for (int i = 0; i < 3; ++i) {
        actions_[i] = new QAction(tr("Предыдущий прогон"), this);
        actions_[i]->setObjectName(QStringLiteral("ShowPreviousRun%1").arg(i + 1));
        actions_[i]->setCheckable(true);
        actions_[i]->setChecked(false);
        connect(actions_[i], &QAction::toggled, this, [this, i] { Draw(i); });
    }
}

// While a run goes, the last one ended is the one before it.
void PreviousRunOverlay::RunStarted(const RunSettings& /*settings*/) {
    // With runs A and B ended, previous_ still holds A; the start of a third makes it B.
    previous_ = last_;
    for (int i = 0; i < 3; ++i) {
        Draw(i);
    }
}

void PreviousRunOverlay::RunEnded(const RunRecord& record) {
    // Nothing is redrawn here, because previous_, which the charts show, has not changed.
    for (QList<QPointF>& points : last_) {
        points.clear();
    }
    for (const PassRecord& pass : record.passes) {
        for (const Sample& s : pass.samples) {
            last_[0].append(QPointF(s.x, s.q));
            last_[1].append(QPointF(s.t, s.q));
            last_[2].append(QPointF(s.t, s.x));
        }
    }
}

void PreviousRunOverlay::Draw(int chart) {
    const bool on = actions_[chart]->isChecked();
    if (series_[chart] == nullptr) {
        // A chart whose action was never switched on gets no extra series.
        if (!on) {
            return;
        }
        series_[chart] = charts_[chart]->AddSeries(Qt::gray, true);
        series_[chart]->setObjectName(QStringLiteral("PreviousRun"));
        series_[chart]->Line()->setPen(QPen(QColor(Qt::gray), 1, Qt::DashLine));
    }
    // Emptied in either case: this is what hides the points when switched off, and it prevents
    // doubling when redrawn.
    series_[chart]->Clear();
    // The key row goes with actual points, so during a first run it is left out even when switched
    // on.
    charts_[chart]->SetKey(on && !previous_[chart].isEmpty()
                               ? QList<TChart::KeyRow>{{tr("предыдущий прогон"), QColor(Qt::gray)}}
                               : QList<TChart::KeyRow>{},
                           QStringLiteral("previous"));
    if (on) {
        for (const QPointF& p : previous_[chart]) {
            series_[chart]->AddXY(p.x(), p.y());
        }
    }
}
