// The simulated plant: a static characteristic u = A x^2 + B x + C followed by
// a third-order lag D3 q''' + D2 q'' + D1 q' + D0 q = u, stepped by explicit
// Euler. With the default constants (u = -x^2 + 2x + 1, lag 0.125, 0.75, 1.5,
// 1.0, step 0.5) q repeats u with a delay of exactly two steps: after
// InitPlant(s, 0.5), any two steps leave q at 1.75.
#pragma once

#include <optional>

struct PlantState {
    double u;
    double q;
    double dq;
    double d2q;
};

struct PlantSettings {
    double a = -1.0;  // coefficient of x*x
    double b = 2.0;   // coefficient of x
    double c = 1.0;   // constant term
    bool lag = true;  // without the lag, q follows u at once
    double d3 = 0.125;
    double d2 = 0.75;
    double d1 = 1.5;
    double d0 = 1.0;
    // v: the characteristic drifts along x at this speed, its top at
    // x_opt(t) = -B / (2A) + v t; with 0 it stands still.
    double drift = 0.0;

    friend bool operator==(const PlantSettings&, const PlantSettings&) = default;
};

// u for the input x: (A x) x + B x + C, in extended, rounded once.
double PlantCharacteristic(double x);
// With a drift, u at time t: A (x - v t)^2 + B (x - v t) + C, x - v t kept in
// extended; without one t takes no part and the arithmetic is that of u(x).
double PlantCharacteristic(const PlantSettings& plant, double x, double t = 0.0);

// The top of the characteristic at time t, x_opt(t) = -B / (2A) + v t; none for
// A = 0, or when it lies beyond the range of a double. Raises nothing.
std::optional<double> PlantOptimum(const PlantSettings& plant, double t);

// The tracking error of an estimate: xStar - x_opt(t); none where x_opt has none.
std::optional<double> TrackingError(const PlantSettings& plant, double xStar, double t);

// At rest with the input x: q = u, derivatives zero.
void InitPlant(PlantState& state, double x);
void InitPlant(const PlantSettings& plant, PlantState& state, double x);

// The integration step of the default plant, its time per sample.
inline constexpr double kDefaultPlantStep = 0.5;

// Advances one step with the new input x; returns the new q. The step is the
// time per sample of the run that drives the plant, t the run's time of the
// sample (which matters only with a drift).
double StepPlant(PlantState& state, double x);
double StepPlant(const PlantSettings& plant, PlantState& state, double x, double step,
                 double t = 0.0);
