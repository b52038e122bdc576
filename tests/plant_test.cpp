// The plant: its characteristic, the first pass's trace and the two-step delay.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "core/errors.h"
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

// The exact integration against the lag's analytic step response from rest
// (u = x, from x = 0 to a unit step held): the triple pole of the default lag,
// 1 - e^(-t/T) (1 + t/T + t^2 / (2 T^2)) with T = 0.5, and three distinct
// poles, 1/((s + 1)(s + 2)(s + 3)): 1/6 - e^(-t)/2 + e^(-2t)/2 - e^(-3t)/6. At
// every sample, for a step of 0.5 and one of 0.1.
TEST(Plant, ExactIntegrationIsTheLagsStepResponse) {
    struct Case {
        double d3, d2, d1, d0;
        long double (*response)(long double);
    };
    const Case cases[] = {
        {0.125, 0.75, 1.5, 1.0,
         [](long double t) {
             const long double r = t / 0.5L;
             return 1.0L - std::exp(-r) * (1.0L + r + r * r / 2.0L);
         }},
        {1.0, 6.0, 11.0, 6.0,
         [](long double t) {
             return 1.0L / 6.0L - std::exp(-t) / 2.0L + std::exp(-2.0L * t) / 2.0L -
                    std::exp(-3.0L * t) / 6.0L;
         }},
    };
    for (const Case& c : cases) {
        for (double step : {0.5, 0.1}) {
            PlantSettings plant{0.0, 1.0, 0.0};  // u = x
            plant.d3 = c.d3;
            plant.d2 = c.d2;
            plant.d1 = c.d1;
            plant.d0 = c.d0;
            plant.integration = Integration::Exact;
            PlantState s{};
            InitPlant(plant, s, 0.0);
            EXPECT_EQ(s.q, 0.0);
            for (int k = 1; k <= 60; ++k) {
                StepPlant(plant, s, 1.0, step);
                const long double t = static_cast<long double>(k) * step;
                EXPECT_NEAR(s.q, static_cast<double>(c.response(t)), 1e-15)
                    << c.d2 << " step " << step << " k " << k;
            }
        }
    }
    // The described Euler step of the default lag does not lag at all: q stays
    // at rest for two steps and then jumps to the step's height.
    PlantSettings euler{0.0, 1.0, 0.0};
    PlantState s{};
    InitPlant(euler, s, 0.0);
    const double expected[] = {0.0, 0.0, 1.0, 1.0};
    for (double q : expected) {
        EXPECT_EQ(StepPlant(euler, s, 1.0, 0.5), q);
    }
}

// A lag with D0 != 1 starts at rest, q = u / D0, and stays there under the
// same input with either integration; the default lag (D0 = 1) starts at q = u.
TEST(Plant, LagStartsAtRest) {
    for (Integration integration : {Integration::Euler, Integration::Exact}) {
        PlantSettings plant;
        plant.d3 = 0.25;
        plant.d2 = 1.5;
        plant.d1 = 3.0;
        plant.d0 = 2.0;
        plant.integration = integration;
        PlantState s{};
        InitPlant(plant, s, 0.5);
        EXPECT_EQ(s.u, 1.75);
        EXPECT_EQ(s.q, 0.875);
        for (int k = 0; k < 10; ++k) {
            EXPECT_NEAR(StepPlant(plant, s, 0.5, 0.5), 0.875, 1e-15);
        }
        InitPlant(PlantSettings{}, s, 0.5);
        EXPECT_EQ(s.q, 1.75);
    }
}

// A lag that grows beyond any number in one step ends the run as the Euler
// step's overflow does, with the program's error.
TEST(Plant, ExactIntegrationOfARunawayLagOverflows) {
    PlantSettings plant;
    plant.d3 = -1e-300;  // a pole near +1e300: e^(1e300 h) is no number
    plant.integration = Integration::Exact;
    PlantState s{};
    InitPlant(plant, s, 0.5);
    EXPECT_THROW(StepPlant(plant, s, 0.5, 0.5), EOverflow);
}

// The stepped lag's frequency response: the Euler step of the default lag is
// the delay of two steps, e^(-2 j w h); the exact step at a small h is the lag
// 1/(0.5 s + 1)^3 itself, its phase advanced by w h / 2 (the input held over
// the step, q read at its end): gain 0.7155, phase -3 atan(0.5) = -1.3909 at w = 1.
TEST(Plant, LagResponseAtTheSearchFrequency) {
    PlantSettings plant;
    for (double w : {1.0, 0.3}) {
        const std::complex<long double> euler = LagResponse(plant, 0.5, w);
        EXPECT_NEAR(static_cast<double>(std::abs(euler)), 1.0, 1e-15) << w;
        EXPECT_NEAR(static_cast<double>(std::arg(euler)), -2.0 * w * 0.5, 1e-15) << w;
    }
    plant.integration = Integration::Exact;
    const double h = 1e-3;
    const std::complex<long double> exact = LagResponse(plant, h, 1.0);
    EXPECT_NEAR(static_cast<double>(std::abs(exact)), std::pow(1.25, -1.5), 1e-6);
    EXPECT_NEAR(static_cast<double>(std::arg(exact)), -3.0 * std::atan(0.5) + h / 2.0, 1e-6);
    plant.lag = false;
    EXPECT_EQ(LagResponse(plant, 0.5, 1.0), std::complex<long double>(1.0L));
}
