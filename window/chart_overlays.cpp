#include "window/chart_overlays.h"

#include <QAction>
#include <QLineSeries>
#include <QPen>
#include <algorithm>

#include "core/errors.h"
#include "core/fit/fit_stats.h"
#include "core/fit/parabola.h"
#include "core/plant.h"
#include "widgets/chart.h"

namespace {

// One colour per pass, in turn; the samples are red. The chart's key says
// which is which.
const QColor kPassColors[] = {QColor(Qt::blue),       QColor(Qt::darkMagenta), QColor(Qt::darkCyan),
                              QColor(Qt::darkYellow), QColor(230, 120, 0),     QColor(120, 60, 20),
                              QColor(90, 90, 90),     QColor(220, 40, 150)};
// The x* marker's size, and the margin the axes leave around it: its half and
// a pixel of the pen.
constexpr double kMarkerSize = 7.0;
constexpr double kMarkerMargin = kMarkerSize / 2.0 + 2.0;
const QColor kCharacteristicColor(Qt::darkGreen);

void SetPoints(TLineSeries* series, const QList<QPointF>& points) {
    series->Clear();
    for (const QPointF& p : points) {
        series->AddXY(p.x(), p.y());
    }
}

}  // namespace

ChartOverlays::ChartOverlays(TChart* chart)
    : QObject(chart),
      chart_(chart),
      parabola_(new QAction(tr("Аппроксимирующая парабола"), this)),
      characteristic_(new QAction(tr("Статическая характеристика"), this)),
      residuals_(new QAction(tr("Остатки"), this)) {
    for (QAction* action : {parabola_, characteristic_, residuals_}) {
        action->setCheckable(true);
        action->setChecked(false);
        connect(action, &QAction::toggled, this, &ChartOverlays::Redraw);
    }
}

void ChartOverlays::RunStarted(const RunSettings& settings) {
    plant_ = settings.plant;
    lastT_ = 0.0;
    passes_.clear();
    Redraw();
}

void ChartOverlays::SampleTaken(const Sample& sample) {
    if (sample.pass < 1) {
        return;
    }
    lastT_ = sample.t;
    if (static_cast<int>(passes_.size()) < sample.pass) {
        PassSpan span;
        span.from = span.to = sample.x;
        passes_.resize(sample.pass, span);
    }
    PassSpan& span = passes_[sample.pass - 1];
    span.from = std::min(span.from, sample.x);
    span.to = std::max(span.to, sample.x);
    if (characteristic_->isChecked()) {
        DrawCharacteristic();
    }
}

void ChartOverlays::PassFitted(int pass, const PassFit& fit) {
    if (pass < 1 || pass > static_cast<int>(passes_.size()) || !fit.model || !fit.model->q0) {
        return;  // without Q0 there is no parabola to draw
    }
    PassSpan& span = passes_[pass - 1];
    span.fitted = true;
    span.q0 = *fit.model->q0;
    span.q1 = fit.model->q1;
    span.q2 = fit.model->q2;
    span.xStar = fit.model->xStar;
    span.from = std::min(span.from, span.xStar);
    span.to = std::max(span.to, span.xStar);
    span.residuals.clear();
    if (fit.stats) {
        for (const FitResidual& row : fit.stats->rows) {
            if (row.fitted) {
                span.residuals.append(QLineF(row.x, *row.fitted, row.x, row.q));
            }
        }
    }
    Redraw();
}

void ChartOverlays::Redraw() {
    DrawParabolas();
    DrawCharacteristic();
    DrawResiduals();
}

// Each pass's residuals as vertical strokes from its parabola to its samples,
// in the pass's colour.
void ChartOverlays::DrawResiduals() {
    UpdateKey();
    QList<TChart::Segment> segments;
    if (residuals_->isChecked()) {
        for (size_t p = 0; p < passes_.size(); ++p) {
            const QColor color = kPassColors[p % std::size(kPassColors)];
            for (const QLineF& line : passes_[p].residuals) {
                segments.append({line.p1(), line.p2(), color});
            }
        }
    }
    if (!segments.isEmpty() || !chart_->Segments().isEmpty()) {
        chart_->SetSegments(segments);
    }
}

// The series are made when first needed, so that the chart is as it always was
// until an overlay is switched on. Pass p draws "Parabola<p>" and its marker
// "ParabolaTop<p>".
TLineSeries* ChartOverlays::Series(const QString& name, const QPen& pen, bool marker) {
    if (auto* existing = chart_->findChild<TLineSeries*>(name)) {
        return existing;
    }
    TLineSeries* series = chart_->AddSeries(pen.color());
    series->setObjectName(name);
    series->Line()->setPen(pen);
    if (marker) {
        series->Line()->setPointsVisible(true);
        series->Line()->setMarkerSize(kMarkerSize);
    }
    return series;
}

// The chart's key: with the parabolas, which colour is which pass;
// with the characteristic, that it stands as at the end of the last pass (a
// drifting one moves on). The legend itself lists the samples.
void ChartOverlays::UpdateKey() {
    QList<TChart::KeyRow> key;
    if (parabola_->isChecked()) {
        for (size_t p = 0; p < passes_.size(); ++p) {
            if (passes_[p].fitted) {
                key.append({QString::number(p + 1), kPassColors[p % std::size(kPassColors)]});
            }
        }
    }
    if (key.size() == 1) {
        key.prepend({tr("Проход:"), QColor(Qt::black)});
    } else if (key.size() > 1) {
        key.prepend({tr("Проходы:"), QColor(Qt::black)});
    }
    if (characteristic_->isChecked() && !passes_.empty()) {
        key.append({tr("u(x) в конце последнего прохода"), kCharacteristicColor});
    }
    if (residuals_->isChecked() && !passes_.empty()) {
        key.append({tr("невязки"), kPassColors[0]});
    }
    chart_->SetKey(key);
}

void ChartOverlays::DrawParabolas() {
    const bool on = parabola_->isChecked();
    const int count = static_cast<int>(passes_.size());
    UpdateKey();
    chart_->SetMarkerMargin(on ? kMarkerMargin : 0.0);
    for (int p = 1;; ++p) {
        const QString curveName = QStringLiteral("Parabola%1").arg(p);
        const QString topName = QStringLiteral("ParabolaTop%1").arg(p);
        const bool draw = on && p <= count && passes_[p - 1].fitted;
        if (!draw) {
            // Clear what an earlier run or state drew; stop after the last series made.
            auto* curve = chart_->findChild<TLineSeries*>(curveName);
            auto* top = chart_->findChild<TLineSeries*>(topName);
            if (curve == nullptr && p > count) {
                break;
            }
            for (TLineSeries* s : {curve, top}) {
                if (s != nullptr && s->Count() > 0) {
                    s->Clear();
                }
            }
            continue;
        }
        const PassSpan& span = passes_[p - 1];
        const QColor color = kPassColors[(p - 1) % std::size(kPassColors)];
        QList<QPointF> curve;
        QList<QPointF> top;
        try {
            curve = ParabolaPoints(span.q0, span.q1, span.q2, span.from, span.to, kParabolaPoints);
            top = {QPointF(span.xStar, FittedValue(span.q0, span.q1, span.q2, span.xStar))};
        } catch (const Exception&) {
            // A parabola beyond the double range is not drawn; the run is not concerned.
            curve.clear();
            top.clear();
        }
        SetPoints(Series(curveName, QPen(color, 1), false), curve);
        SetPoints(Series(topName, QPen(color, 1), true), top);
    }
}

void ChartOverlays::DrawCharacteristic() {
    const QString name = QStringLiteral("Characteristic");
    const bool on = characteristic_->isChecked();
    double from = 0.0;
    double to = 0.0;
    bool any = false;
    for (const PassSpan& span : passes_) {
        from = any ? std::min(from, span.from) : span.from;
        to = any ? std::max(to, span.to) : span.to;
        any = true;
    }
    UpdateKey();
    if (!on || !any) {
        if (auto* series = chart_->findChild<TLineSeries*>(name); series && series->Count() > 0) {
            series->Clear();
        }
        return;
    }
    QList<QPointF> points;
    try {
        points = CurvePoints(from, to, kCharacteristicPoints,
                             [this](double x) { return PlantCharacteristic(plant_, x, lastT_); });
    } catch (const Exception&) {
        points.clear();
    }
    TLineSeries* series = Series(name, QPen(kCharacteristicColor, 1, Qt::DashLine), false);
    // A drifting characteristic stands where the last sample found it.
    series->Line()->setName(tr("Статическая характеристика в конце последнего прохода"));
    SetPoints(series, points);
}
