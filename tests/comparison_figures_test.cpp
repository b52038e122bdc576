// The figures that compare methods, against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/comparison/figures.h"
#include "core/fit/search_run.h"

namespace {

PlantSettings StaticPlant() {  // u = -x^2 + 2x + 1, top at 1 with u = 2
    PlantSettings plant;
    plant.lag = false;
    return plant;
}

TEST(ComparisonFigures, ShortTrackWorkedByHand) {
    const std::vector<TrackPoint> track = {
        {0.0, 0.5, 0.5}, {0.5, 0.9, 0.96}, {1.0, 1.02, 1.01}, {1.5, 1.0, 0.98}};
    const ComparisonFigures f = FiguresOf(StaticPlant(), 0.5, 0.05, track);
    ASSERT_TRUE(f.settleTime && f.rmsError && f.searchLoss);
    // |-0.04| is within 0.05 and all that follow are: settled from t = 0.5.
    EXPECT_EQ(*f.settleTime, 0.5);
    // The last half: errors 0.01 and -0.02.
    EXPECT_NEAR(*f.rmsError, std::sqrt((0.01 * 0.01 + 0.02 * 0.02) / 2), 1e-15);
    // u given up: 0.25, 0.01, 0.0004 and 0, each for half a unit of time.
    EXPECT_NEAR(*f.searchLoss, 0.1302, 1e-15);

    const std::vector<std::optional<double>> errors = TrackingErrors(StaticPlant(), track);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NEAR(*errors[1], -0.04, 1e-15);
}

TEST(ComparisonFigures, SettleTimeIsTheStartOfTheLastStretchWithin) {
    const PlantSettings plant = StaticPlant();
    struct Case {
        const char* name;
        std::vector<double> estimates;
        std::optional<double> settle;  // times are 0, 1, 2, ...
    };
    const std::vector<Case> cases = {
        {"within from the start", {1.0, 1.01, 0.99}, 0.0},
        {"leaves and comes back", {1.0, 1.2, 1.01, 1.0}, 2.0},
        {"the last sample outside", {1.0, 1.0, 1.3}, std::nullopt},
        {"on the tolerance's edge", {0.5, 1.0625, 0.9375}, 1.0},
        {"no sample", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<TrackPoint> track;
        for (std::size_t k = 0; k < c.estimates.size(); ++k) {
            track.push_back({static_cast<double>(k), 1.0, c.estimates[k]});
        }
        EXPECT_EQ(FiguresOf(plant, 1.0, 0.0625, track).settleTime, c.settle) << c.name;
    }
}

TEST(ComparisonFigures, AMinimumADriftAndNoTop) {
    // u = x^2 - 2x + 1: a minimum at 1; the loss is the output paid above it.
    PlantSettings minimum = StaticPlant();
    minimum.a = 1.0;
    minimum.b = -2.0;
    const std::vector<TrackPoint> atHalf = {{0.0, 0.5, 0.5}};
    EXPECT_EQ(FiguresOf(minimum, 2.0, 0.05, atHalf).searchLoss, 0.5);

    // A top drifting at 0.5 per unit of time: at t = 2 it stands at 2.
    PlantSettings drifting = StaticPlant();
    drifting.drift = 0.5;
    const std::vector<TrackPoint> chasing = {{0.0, 1.0, 1.0}, {2.0, 1.5, 1.5}};
    const ComparisonFigures d = FiguresOf(drifting, 1.0, 0.05, chasing);
    EXPECT_EQ(d.settleTime, std::nullopt);
    EXPECT_EQ(d.rmsError, 0.5);
    EXPECT_EQ(d.searchLoss, 0.25);

    // A = 0: no top, so no figure at all.
    PlantSettings flat = StaticPlant();
    flat.a = 0.0;
    const ComparisonFigures none = FiguresOf(flat, 1.0, 0.05, chasing);
    EXPECT_FALSE(none.settleTime || none.rmsError || none.searchLoss);

    // No sample: nothing given up, nothing to settle or average.
    const ComparisonFigures empty = FiguresOf(StaticPlant(), 1.0, 0.05, {});
    EXPECT_FALSE(empty.settleTime || empty.rmsError);
    EXPECT_EQ(empty.searchLoss, 0.0);
}

TEST(ComparisonFigures, FitTrackHoldsEachXStarUntilTheNextFit) {
    RunRecord record;
    record.settings.startX = 0.5;
    const auto pass = [](std::vector<std::pair<double, double>> tx, std::optional<double> xStar) {
        PassRecord p;
        for (const auto& [t, x] : tx) {
            Sample s;
            s.t = t;
            s.x = x;
            p.samples.push_back(s);
        }
        if (xStar) {
            p.fit.model = FittedModel{};
            p.fit.model->xStar = *xStar;
        }
        return p;
    };
    record.passes.push_back(pass({{0.5, 0.8}, {1.0, 1.1}}, 0.9));
    record.passes.push_back(pass({{1.5, 0.95}}, std::nullopt));  // its fit failed
    record.passes.push_back(pass({{2.0, 1.0}}, 1.05));

    const std::vector<TrackPoint> track = FitTrack(record);
    ASSERT_EQ(track.size(), 4u);
    const double estimates[] = {0.5, 0.5, 0.9, 0.9};
    for (std::size_t k = 0; k < track.size(); ++k) {
        EXPECT_EQ(track[k].estimate, estimates[k]) << "sample " << k;
    }
    EXPECT_EQ(track[2].t, 1.5);
    EXPECT_EQ(track[2].x, 0.95);
}

}  // namespace
