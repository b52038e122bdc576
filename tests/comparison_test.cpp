// Both methods on one plant: the same noise, the same time span, each ending
// its own way.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <vector>

#include "core/comparison/comparison.h"
#include "core/extended.h"
#include "core/fit/search_loss.h"

namespace {

std::vector<Sample> FitSamples(const RunRecord& record) {
    std::vector<Sample> all;
    for (const PassRecord& pass : record.passes) {
        all.insert(all.end(), pass.samples.begin(), pass.samples.end());
    }
    return all;
}

TEST(Comparison, BothMethodsMeasureWithTheSameNoiseSequence) {
    RunSettings s;
    s.plant.lag = false;  // q is then u(x, t) plus the noise
    s.noise = 0.05;
    s.seed = 17;
    s.timeLimit = 40.0;
    SilentSink fitSink;
    PerturbationSink perturbationSink;
    const ComparisonRecord c = RunComparison(s, fitSink, perturbationSink);

    const std::vector<Sample> fit = FitSamples(c.fit);
    const std::size_t n = std::min(fit.size(), c.perturbation.samples.size());
    ASSERT_GE(n, 20u);
    for (std::size_t k = 0; k < n; ++k) {
        const PerturbationSample& p = c.perturbation.samples[k];
        EXPECT_EQ(fit[k].t, p.t) << "sample " << k;
        const double fitNoise = fit[k].q - PlantCharacteristic(s.plant, fit[k].x, fit[k].t);
        const double perturbationNoise = p.q - PlantCharacteristic(s.plant, p.x, p.t);
        // The same ε, scaled alike; only the rounding of u + noise ε may differ.
        EXPECT_NEAR(fitNoise, perturbationNoise, 1e-15) << "sample " << k;
    }
}

TEST(Comparison, EachMethodEndsItsOwnWay) {
    // The default plant and run: the fit method stops at the division by zero
    // of its second pass; the search signal goes on to the time limit.
    RunSettings s;
    s.timeLimit = 30.0;
    SilentSink fitSink;
    PerturbationSink perturbationSink;
    const ComparisonRecord c = RunComparison(s, fitSink, perturbationSink);

    EXPECT_TRUE(c.fit.EndedByError());
    EXPECT_FALSE(c.fit.ending.isEmpty());
    EXPECT_TRUE(c.fit.messages.empty()) << "the comparison shows no boxes";
    EXPECT_EQ(c.tracks[kFitMethod].size(), 20u);

    EXPECT_FALSE(c.perturbation.EndedByError());
    EXPECT_EQ(c.tracks[kPerturbationMethod].size(), 61u);  // t = 0, 0.5, ..., 30
    EXPECT_EQ(c.tracks[kPerturbationMethod].back().t, 30.0);
    for (int m : {kFitMethod, kPerturbationMethod}) {
        EXPECT_TRUE(c.figures[m].searchLoss.has_value()) << "method " << m;
        EXPECT_TRUE(c.figures[m].rmsError.has_value()) << "method " << m;
    }
}

TEST(Comparison, AStopEndsOnlyTheMethodItsSinkWatches) {
    class StopAfter : public PerturbationSink {
      public:
        void SampleTaken(const PerturbationSample&) override { ++taken; }
        bool StopAsked() override { return taken >= 5; }
        int taken = 0;
    };
    RunSettings s;
    s.timeLimit = 30.0;
    SilentSink fitSink;
    StopAfter perturbationSink;
    const ComparisonRecord c = RunComparison(s, fitSink, perturbationSink);
    EXPECT_TRUE(c.perturbation.stopped);
    EXPECT_EQ(c.perturbation.samples.size(), 5u);
    EXPECT_EQ(c.tracks[kFitMethod].size(), 20u);
}

// The comparison's own preset, read from the help's file.
RunSettings ComparisonPreset() {
    QFile file(QStringLiteral(EXTREMUM_HELP_DIR "/comparison/compare.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    RunSettings s;
    EXPECT_EQ(ApplySettingsJson(s, file.readAll()), QString());
    return s;
}

// The preset's problem moved along x by `d`: the top from 1 to 1 + d, the
// start with it, and the probe so that the first step is the same (the first
// pass steps from x toward x* = 0 plus the probe).
RunSettings Shifted(RunSettings s, double d) {
    const double top = 1.0 + d;
    s.plant.a = -1.0;
    s.plant.b = 2.0 * top;
    s.plant.c = 2.0 - top * top;
    s.startX = 0.5 + d;
    s.probe = 1.0 + d;
    return s;
}

// With the QR solver the fit method's figures are those of the problem, not of
// where it stands on the x axis: the samples are the same, shifted, and so
// are the passes' x*.
TEST(Comparison, TheFitMethodsFiguresWithQrDoNotDependOnWhereTheTopStands) {
    const RunSettings preset = ComparisonPreset();
    ASSERT_EQ(preset.solver, Solver::Qr);
    auto figures = [](const RunSettings& s) {
        SilentSink fitSink;
        PerturbationSink perturbationSink;
        return RunComparison(s, fitSink, perturbationSink).figures[kFitMethod];
    };
    const ComparisonFigures base = figures(preset);
    ASSERT_TRUE(base.rmsError && base.searchLoss && base.settleTime);
    for (const double d : {-1.0, 0.5, 3.0, -20.0}) {
        SCOPED_TRACE(d);
        const ComparisonFigures moved = figures(Shifted(preset, d));
        ASSERT_TRUE(moved.rmsError && moved.searchLoss && moved.settleTime);
        EXPECT_NEAR(*moved.rmsError, *base.rmsError, 0.01 * *base.rmsError);
        EXPECT_NEAR(*moved.searchLoss, *base.searchLoss, 0.01 * *base.searchLoss);
        EXPECT_NEAR(*moved.settleTime, *base.settleTime, 0.01 * *base.settleTime);
    }
}

// The comparison's own settings (help/comparison/compare.json): twenty samples
// a pass, small steps, every estimate followed.
RunSettings PresetSettings() {
    RunSettings s;
    s.threshold = -1000000;
    s.fraction = 0.03;
    s.probe = 1;
    s.samplesPerPass = 20;
    s.timeLimit = 149.5;
    return s;
}

// A fit pass that starts before the time limit runs past it; its samples
// after the limit do not count, so both methods' figures cover [0, 150].
TEST(Comparison, BothMethodsFiguresCoverTheSameSpan) {
    RunSettings s = PresetSettings();
    s.timeLimit = 150.0;
    SilentSink fitSink;
    PerturbationSink perturbationSink;
    const ComparisonRecord c = RunComparison(s, fitSink, perturbationSink);
    ASSERT_FALSE(c.fit.EndedByError());
    EXPECT_EQ(c.tracks[kFitMethod].size(), 320u);  // to t = 159.5
    EXPECT_EQ(c.tracks[kFitMethod].back().t, 159.5);
    EXPECT_EQ(c.tracks[kPerturbationMethod].size(), 301u);
    for (int m : {kFitMethod, kPerturbationMethod}) {
        const ComparisonFigures& f = c.figures[m];
        EXPECT_EQ(f.spanStart, 0.0) << m;
        EXPECT_EQ(f.spanEnd, 150.0) << m;
        EXPECT_EQ(f.samples, 301) << m;
        EXPECT_FALSE(f.heldFrom) << m;
    }
    // The fit method's figures are those of its first 301 samples, not of all 320.
    const std::vector<TrackPoint> first(c.tracks[kFitMethod].begin(),
                                        c.tracks[kFitMethod].begin() + 301);
    const ComparisonFigures within = FiguresOf(s.plant, 0.5, s.settleTolerance, first);
    const ComparisonFigures all = FiguresOf(s.plant, 0.5, s.settleTolerance, c.tracks[kFitMethod]);
    EXPECT_EQ(c.figures[kFitMethod].rmsError, within.rmsError);
    EXPECT_EQ(c.figures[kFitMethod].searchLoss, within.searchLoss);
    EXPECT_NE(c.figures[kFitMethod].searchLoss, all.searchLoss);
}

// A method that stops early holds its last input and estimate to the time
// limit: the fit method at its division by zero (from the top, without a lag,
// the first pass overshoots and the second cannot move), the search signal
// at the user's stop. Their figures cover the whole span.
TEST(Comparison, AnEarlyStopIsHeldToTheTimeLimit) {
    class StopAfter : public PerturbationSink {
      public:
        void SampleTaken(const PerturbationSample&) override { ++taken; }
        bool StopAsked() override { return taken >= 7; }
        int taken = 0;
    };
    RunSettings s;
    s.startX = 1.0;
    s.plant.lag = false;
    s.timeLimit = 30.0;
    SilentSink fitSink;
    StopAfter perturbationSink;
    const ComparisonRecord c = RunComparison(s, fitSink, perturbationSink);
    ASSERT_TRUE(c.fit.EndedByError());
    ASSERT_TRUE(c.perturbation.stopped);
    const std::size_t own[] = {20, 7};  // two passes of 10; seven samples
    const double heldFrom[] = {10.0, 3.5};
    for (int m : {kFitMethod, kPerturbationMethod}) {
        ASSERT_EQ(c.tracks[m].size(), own[m]) << m;
        const std::vector<TrackPoint>& span = c.spans[m];
        ASSERT_EQ(span.size(), 61u) << m;  // t = 0, 0.5, ..., 30
        const ComparisonFigures& f = c.figures[m];
        EXPECT_EQ(f.samples, static_cast<long long>(own[m])) << m;
        EXPECT_EQ(f.heldFrom, heldFrom[m]) << m;
        EXPECT_EQ(f.spanEnd, 30.0) << m;
        const TrackPoint& last = c.tracks[m].back();
        for (std::size_t k = own[m]; k < span.size(); ++k) {
            EXPECT_TRUE(span[k].held);
            EXPECT_EQ(span[k].x, last.x);
            EXPECT_EQ(span[k].t, 0.5 * static_cast<double>(k));
        }
        // The loss of the held input adds up to the time limit, at u of the
        // held x: the method's own loss and (2 - u(x)) for every held step.
        std::vector<PlantInput> inputs;
        for (const TrackPoint& p : c.tracks[m]) {
            inputs.push_back({p.t, p.x});
        }
        const double ownLoss = *SearchLoss(s.plant, 0.5, inputs);
        const double heldLoss = (2.0 - PlantCharacteristic(s.plant, last.x)) * 0.5 *
                                static_cast<double>(span.size() - own[m]);
        ASSERT_TRUE(f.searchLoss && f.rmsError);
        EXPECT_NEAR(*f.searchLoss, ownLoss + heldLoss, 1e-12) << m;
        EXPECT_GT(*f.searchLoss, ownLoss) << m;
        // The last half of the span is all held: its RMS error is that of the held estimate.
        EXPECT_NEAR(*f.rmsError, std::fabs(span.back().estimate - 1.0), 1e-15) << m;
    }
    // The fit method holds the x* of its first pass, the fit that stands.
    EXPECT_EQ(c.spans[kFitMethod].back().estimate, c.fit.passes[0].fit.model->xStar);
}

}  // namespace
