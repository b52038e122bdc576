// Both methods on one plant: the same noise, the same time span, each ending
// its own way.
#include <gtest/gtest.h>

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

}  // namespace
