// The simulated plant: a static characteristic u = A x^2 + B x + C followed by
// a third-order lag D3 q''' + D2 q'' + D1 q' + D0 q = u, stepped by explicit
// Euler. With the default constants (u = -x^2 + 2x + 1, lag 0.125, 0.75, 1.5,
// 1.0, step 0.5) q repeats u with a delay of exactly two steps: after
// InitPlant(s, 0.5), any two steps leave q at 1.75. The Euler step at h = T of
// three lags of time constant T is no lag at all: its step response is 0, 0,
// then 1, a pure delay of 2h.
//
// On request the lag is integrated exactly instead: over each step the input
// is held (zero-order hold) and the state z = (q, q', q'') goes to
// z' = Phi z + Gamma u with Phi = e^(A h), Gamma = (integral of e^(A s) ds over
// [0, h]) b, A the lag's companion matrix and b = (0, 0, 1/D3). Both come from
// one matrix exponential of the 4 x 4 block [[A h, b h], [0, 0]] = [[Phi,
// Gamma], [0, 1]], in extended precision, by scaling and squaring a Taylor
// series: that serves any coefficients the settings take (distinct, repeated
// or complex poles, stable or not) with one piece of code, where a closed form
// would serve the default's triple pole alone. At the samples the exact plant
// is the lag itself: for 1/(0.5 s + 1)^3 and a unit step from rest,
// q(t) = 1 - e^(-2t) (1 + 2t + 2t^2), 0.0803 at t = 0.5 (Euler: 0).
#pragma once

#include <complex>
#include <optional>

// How the lag advances over a time step: the explicit Euler step of the
// described program, or the exact solution with the input held over the step.
enum class Integration { Euler, Exact };

// The exact step's matrices for one lag and step, worked out at the first
// step and kept with the state.
struct ExactLagStep {
    bool ready = false;
    double step = 0.0;
    double d3 = 0.0, d2 = 0.0, d1 = 0.0, d0 = 0.0;
    long double phi[3][3] = {};
    long double gamma[3] = {};
};

struct PlantState {
    double u;
    double q;
    double dq;
    double d2q;
    ExactLagStep exact = {};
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
    Integration integration = Integration::Euler;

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

// At rest with the input x: derivatives zero and q = u / D0, the lag's
// steady output (u itself for the default D0 = 1, without a lag, and for
// D0 = 0, where the lag integrates and has no rest but at u = 0).
void InitPlant(PlantState& state, double x);
void InitPlant(const PlantSettings& plant, PlantState& state, double x);

// The integration step of the default plant, its time per sample.
inline constexpr double kDefaultPlantStep = 0.5;

// Advances one step with the new input x; returns the new q. The step is the
// time per sample of the run that drives the plant, t the run's time of the
// sample (which matters only with a drift). With Integration::Exact the lag
// advances as described above; a lag that grows beyond the double range raises
// EOverflow, as the Euler step does.
double StepPlant(PlantState& state, double x);

// The lag as the program steps it, seen from the input u_k of a step to the q_k
// it returns: its frequency response at w (radians per unit of time), the
// discrete transfer function q/u at z = e^(j w step). 1 without a lag; for the
// default lag under Euler e^(-2 j w step), the delay of two steps. Rounding
// aside, the response the runs' q follows.
std::complex<long double> LagResponse(const PlantSettings& plant, double step, double w);
double StepPlant(const PlantSettings& plant, PlantState& state, double x, double step,
                 double t = 0.0);
