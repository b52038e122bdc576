/*
 * Turns a comparison record into arrays of points, one set per method, and feeds them to three
 * charts in slices or all at once. Prepare must come before ShowUpTo: it fills the arrays and sets
 * the shown counts back to zero. ShowUpTo then adds only the samples past its method's count, so
 * the two methods can advance independently. The arrays of a method share one index, the sample's
 * place in its track. ComparisonChartPictures takes the same path on a widget kept off the screen.
 */
#include "window/comparison_charts.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "core/fit/search_run.h"
#include "core/settings.h"
#include "widgets/chart.h"
#include "window/run_document.h"

namespace {

const QColor kFitColor(Qt::red);
const QColor kPerturbationColor(Qt::blue);
const QColor kOptimumColor(0x00, 0x80, 0x00);
const QColor kDitheredColor(0xa8, 0xc0, 0xff);  // the blue of its method, faint

// The size of each chart in a report's pictures, as the window lays them out
// at 100 %.
constexpr QSize kPictureSize(860, 240);

}  // namespace

// Puts the method into otherwise default settings and takes the text of the "method" setting, so
// the name is worded as that setting shows it.
QString ComparisonCharts::MethodName(int method) {
    RunSettings s;
    s.method = method == kFitMethod ? SearchMethod::Fit : SearchMethod::Perturbation;
    return SettingShownValue(*FindSetting(QStringLiteral("method")), s, NumberFormat{});
}

ComparisonCharts::ComparisonCharts(QWidget* parent) : QObject(parent) {
    const QStringList names = {tr("x(t) и x_opt(t)"), tr("q(t)"), tr("Ошибка слежения")};
    const char* objectNames[] = {"CompareChartX", "CompareChartQ", "CompareChartError"};
    // The axes by their symbols; the program's quantities carry no units.
    const QStringList yTitles = {QStringLiteral("x"), QStringLiteral("q"),
                                 QStringLiteral("x̂ − x_opt")};
    const QString fit = MethodName(kFitMethod);
    const QString perturbation = MethodName(kPerturbationMethod);
    for (int c = 0; c < 3; ++c) {
        auto* chart = new TChart(parent);
        chart->setObjectName(QString::fromLatin1(objectNames[c]));
        chart->setAccessibleName(names[c]);
        chart->SetTitle(names[c]);
        // The chart's first series is already there and goes to the fit method; the other lines
        // are added after it.
        lines_[c][kFitMethod] = chart->Series(0);
        lines_[c][kPerturbationMethod] = chart->AddSeries(kPerturbationColor);
        lines_[c][kFitMethod]->SetName(fit);
        lines_[c][kPerturbationMethod]->SetName(perturbation);
        if (c == 0) {
            // The search signal's estimate x̂ is what it finds; the input
            // with the signal on it, a faint trace behind.
            lines_[c][kFitMethod]->SetName(tr("%1: x").arg(fit));
            lines_[c][kPerturbationMethod]->SetName(tr("%1: x̂").arg(perturbation));
            dithered_ = chart->AddSeries(kDitheredColor, true);
            dithered_->SetName(tr("%1: x с пробным сигналом").arg(perturbation));
            optimum_ = chart->AddSeries(kOptimumColor, true);
            optimum_->SetName(QStringLiteral("x_opt"));
        }
        const TChart::Labels labels{QStringLiteral("t"), yTitles[c], true};
        chart->SetLabels(labels, labels);
        charts_[c] = chart;
    }
}

void ComparisonCharts::Clear() {
    for (const auto& chart : lines_) {
        for (TLineSeries* line : chart) {
            line->Clear();
        }
    }
    // These two lines are not in lines_, so the loop above does not reach them.
    optimum_->Clear();
    dithered_->Clear();
    // The points and the shown counts go together: a count left over would make ShowUpTo skip the
    // start of the next comparison.
    points_ = {};
    shown_ = {};
}

void ComparisonCharts::Prepare(const ComparisonRecord& record) {
    Clear();
    const PlantSettings& plant = record.settings.plant;
    for (int m : {kFitMethod, kPerturbationMethod}) {
        const std::vector<TrackPoint>& track = record.tracks[m];
        Points& p = points_[m];
        p.t.reserve(track.size());
        p.x.reserve(track.size());
        for (const TrackPoint& point : track) {
            p.t.push_back(point.t);
            // The fit method's input; the search signal's estimate x̂.
            p.x.push_back(m == kPerturbationMethod ? point.estimate : point.x);
            if (m == kPerturbationMethod) {
                p.dithered.push_back(point.x);
            }
        }
        p.error = TrackingErrors(plant, track);
    }
    // The passes are joined end to end, so q keeps the track's index: after a first pass of 5
    // samples, the second pass's first q is number 5 and is drawn at t[5].
    for (const PassRecord& pass : record.fit.passes) {
        for (const Sample& s : pass.samples) {
            points_[kFitMethod].q.push_back(s.q);
        }
    }
    for (const PerturbationSample& s : record.perturbation.samples) {
        points_[kPerturbationMethod].q.push_back(s.q);
    }
    // x_opt is drawn at the times of the method that ran the longer.
    optimumOwner_ =
        Count(kFitMethod) > Count(kPerturbationMethod) ? kFitMethod : kPerturbationMethod;
    // With 300 fit samples against 200 the fit method is the owner; equal counts leave it to the
    // perturbation method. The other method's optimum stays empty.
    Points& owner = points_[optimumOwner_];
    owner.optimum.reserve(owner.t.size());
    for (double t : owner.t) {
        owner.optimum.push_back(PlantOptimum(plant, t));
    }
}

void ComparisonCharts::ShowUpTo(int method, size_t count) {
    const Points& p = points_[method];
    count = std::min(count, p.t.size());
    // With 256 shown, a count of 512 adds samples 256 to 511; asking for 512 again adds nothing.
    for (size_t i = shown_[method]; i < count; ++i) {
        lines_[0][method]->AddXY(p.t[i], p.x[i]);
        if (i < p.dithered.size()) {
            dithered_->AddXY(p.t[i], p.dithered[i]);
        }
        if (i < p.q.size()) {
            lines_[1][method]->AddXY(p.t[i], p.q[i]);
        }
        // A sample with no error value adds no point, rather than a false zero.
        if (p.error[i]) {
            lines_[2][method]->AddXY(p.t[i], *p.error[i]);
        }
        // The owner is tested first because the other method's optimum is empty and must not be
        // indexed.
        if (method == optimumOwner_ && p.optimum[i]) {
            optimum_->AddXY(p.t[i], *p.optimum[i]);
        }
    }
    // A smaller count must not lower the mark, or samples already drawn would be added twice.
    shown_[method] = std::max(shown_[method], count);
}

void ComparisonCharts::SetNumberFormat(const NumberFormat& format) {
    for (TChart* chart : charts_) {
        chart->SetNumberFormat(format);
    }
}

QList<ReportPicture> ComparisonCharts::Pictures() const {
    return ChartPictures(charts_);
}

QList<ReportPicture> ComparisonChartPictures(const ComparisonRecord& record,
                                             const NumberFormat& format) {
    QWidget holder;
    holder.setAttribute(Qt::WA_DontShowOnScreen);
    // Declared after its parent, so destroyed before it; in the other order the parent would
    // delete an object on the stack.
    ComparisonCharts charts(&holder);
    for (int c = 0; c < 3; ++c) {
        // The holder has no layout, so the charts are placed by hand, with tops at 0, 240 and 480.
        charts.Charts()[c]->setGeometry(QRect(QPoint(0, c * kPictureSize.height()), kPictureSize));
    }
    holder.resize(kPictureSize.width(), 3 * kPictureSize.height());
    charts.SetNumberFormat(format);
    charts.Prepare(record);
    for (int m : {kFitMethod, kPerturbationMethod}) {
        charts.ShowUpTo(m, charts.Count(m));
    }
    holder.show();
    // The charts take up their points, range and layout over a few passes of
    // the event loop: pictures are taken until one pass changes none of them.
    QList<QImage> images;
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QList<QImage> now;
        for (TChart* chart : charts.Charts()) {
            now << chart->RunImage();
        }
        // The list starts empty, so the first pass never matches and at least two are made. If the
        // pictures never settle, those of the twentieth pass are used.
        if (now == images) {
            break;
        }
        images = now;
    }
    QList<ReportPicture> pictures;
    for (int c = 0; c < 3; ++c) {
        pictures.append(ChartPicture(charts.Charts()[c]->accessibleName(), images[c]));
    }
    return pictures;
}
