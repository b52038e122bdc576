// The plant: its characteristic, the first pass's trace and the two-step delay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/extended.h"
#include "core/plant.h"

namespace {

TEST(Plant, Characteristic) {
    const std::pair<double, double> cases[] = {
        {0.5, 1.75}, {1.0, 2.0}, {0.0, 1.0}, {2.0, 1.0}, {3.5, -4.25}};
    for (const auto& [x, u] : cases) {
        EXPECT_EQ(PlantCharacteristic(x), u) << x;
    }
}

// Steps 1..10 with the inputs that the run's first pass produces (x grows by
// 0.6 * 0.5 per sample); the table's values are exact decimals, the stored
// doubles agree to about 15 digits.
TEST(Plant, FirstPassTrace) {
    struct Step {
        double x, u, dq, d2q, q;
    };
    const Step trace[] = {
        {0.8, 1.96, 0, 0.84, 1.75},       {1.1, 1.99, 0.42, -0.72, 1.75},
        {1.4, 1.84, 0.06, -0.72, 1.96},   {1.7, 1.51, -0.3, -0.72, 1.99},
        {2.0, 1.0, -0.66, -0.72, 1.84},   {2.3, 0.31, -1.02, -0.72, 1.51},
        {2.6, -0.56, -1.38, -0.72, 1.0},  {2.9, -1.61, -1.74, -0.72, 0.31},
        {3.2, -2.84, -2.1, -0.72, -0.56}, {3.5, -4.25, -2.46, -0.72, -1.61},
    };
    PlantState s{};
    InitPlant(s, 0.5);
    EXPECT_EQ(s.u, 1.75);
    EXPECT_EQ(s.q, 1.75);
    EXPECT_EQ(s.dq, 0.0);
    EXPECT_EQ(s.d2q, 0.0);
    double x = 0.5;
    for (const Step& st : trace) {
        x = Store(Ext(x) + Ext(0.6) * 0.5);
        EXPECT_NEAR(x, st.x, 1e-15);
        const double q = StepPlant(s, x);
        EXPECT_EQ(q, s.q);
        EXPECT_NEAR(s.u, st.u, 1e-13) << st.x;
        EXPECT_NEAR(s.dq, st.dq, 1e-13) << st.x;
        EXPECT_NEAR(s.d2q, st.d2q, 1e-13) << st.x;
        EXPECT_NEAR(s.q, st.q, 1e-13) << st.x;
    }
    // Held there, as in the second pass, the plant settles: -2.84, then u; from
    // the third held step on, nothing of the earlier motion is left.
    EXPECT_NEAR(StepPlant(s, x), -2.84, 1e-13);
    StepPlant(s, x);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(StepPlant(s, x), PlantCharacteristic(x));
        EXPECT_NEAR(s.q, -4.25, 1e-14);
        EXPECT_EQ(s.dq, 0.0);
        EXPECT_EQ(s.d2q, 0.0);
    }
}

// q repeats u with a delay of two steps, whatever the inputs: the first two
// steps leave q at rest, and from the third step on q, dq and d2q are the
// delayed u and its differences.
TEST(Plant, TwoStepDelay) {
    const std::vector<std::vector<double>> inputs = {
        {3.0, -2.0, 0.7, 1.9, 5.5, -1.25, 0.0, 2.2},
        {0.5, 0.5, 0.5, 0.5, 0.5},
        {-7.0, 9.0, 0.125, 4.0, 4.0, 4.0},
    };
    for (const auto& xs : inputs) {
        PlantState s{};
        InitPlant(s, 0.5);
        std::vector<double> u;
        for (size_t k = 0; k < xs.size(); ++k) {
            StepPlant(s, xs[k]);
            u.push_back(s.u);
            if (k < 2) {
                EXPECT_EQ(s.q, 1.75);
                continue;
            }
            const double scale = 1 + std::fabs(u[k]) + std::fabs(u[k - 1]) + std::fabs(u[k - 2]);
            EXPECT_NEAR(s.q, u[k - 2], 1e-14 * scale);
            EXPECT_NEAR(s.dq, 2 * (u[k - 1] - u[k - 2]), 1e-14 * scale);
            EXPECT_NEAR(s.d2q, 4 * (u[k] - 2 * u[k - 1] + u[k - 2]), 1e-13 * scale);
        }
    }
}

}  // namespace

// The drifting characteristic u(x, t) = A (x - v t)^2 + B (x - v t) + C and its
// top x_opt(t) = -B / (2A) + v t, against values worked by hand.
TEST(Plant, DriftMovesTheCharacteristicAndItsTop) {
    PlantSettings plant;  // u = -x^2 + 2x + 1
    plant.drift = 0.1;
    EXPECT_DOUBLE_EQ(PlantCharacteristic(plant, 0.8, 0.0), 1.96);
    EXPECT_DOUBLE_EQ(PlantCharacteristic(plant, 1.1, 0.5), 1.9975);  // at x - vt = 1.05
    EXPECT_DOUBLE_EQ(PlantCharacteristic(plant, 1.4, 1.0), 1.91);    // at 1.3
    EXPECT_DOUBLE_EQ(*PlantOptimum(plant, 4.5), 1.45);
    EXPECT_NEAR(*TrackingError(plant, 1.5, 4.5), 0.05, 1e-15);
    plant.drift = -0.2;
    EXPECT_DOUBLE_EQ(*PlantOptimum(plant, 2.5), 0.5);

    // Without a drift, time takes no part, bit for bit.
    const PlantSettings still;
    for (double x : {0.8, 1.1, 3.2, -0.559999999999999}) {
        EXPECT_EQ(PlantCharacteristic(still, x, 123.5), PlantCharacteristic(still, x));
    }
    EXPECT_EQ(*PlantOptimum(still, 99.0), 1.0);

    // A = 0 has no top, and so no tracking error.
    PlantSettings line{0.0, 2.0, 1.0};
    line.drift = 0.5;
    EXPECT_FALSE(PlantOptimum(line, 1.0));
    EXPECT_FALSE(TrackingError(line, 1.0, 1.0));
}
