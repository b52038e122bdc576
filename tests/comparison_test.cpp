// Both methods on one plant: the same noise, the same time span, each ending
// its own way.
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "core/comparison/comparison.h"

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

}  // namespace
