/*
 * Computes the plant sample by sample: InitPlant puts a PlantState at rest, then each StepPlant
 * evaluates the characteristic at the new input and sends u through the lag by an Euler or an
 * exact step. InitPlant has to come first, since u, q, dq and d2q have no initial values of their
 * own. The exact step keeps its matrices in the state and reuses them while step and lag stay the
 * same. LagResponse writes both kinds of step again as one matrix recurrence, so a change to the
 * stepping must be repeated there. PlantOptimum and TrackingError work from the settings alone.
 */
#include "core/plant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "core/extended.h"

namespace {

const PlantSettings kDefaultPlant;

using Matrix4 = std::array<std::array<long double, 4>, 4>;

// The result is built in a matrix of its own, so a caller may assign it back to an argument, as
// term = Product(term, m) and sum = Product(sum, sum) do.
Matrix4 Product(const Matrix4& a, const Matrix4& b) {
    Matrix4 c{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            long double sum = 0.0L;
            for (int k = 0; k < 4; ++k) {
                sum += a[i][k] * b[k][j];
            }
            c[i][j] = sum;
        }
    }
    return c;
}

// e^m by scaling and squaring: m / 2^s has a norm of at most 1/2, where the
// Taylor series reaches the last bit of an extended value in some 20 terms.
// EOverflow where the exponential leaves the extended range (a lag whose
// growth over one step no number holds).
Matrix4 Exponential(Matrix4 m) {
    // The norm is the largest row sum of magnitudes. For the default lag at step 0.5 the third row
    // gives 4 + 6 + 3 + 4 = 17, which six halvings bring to 0.265625.
    long double norm = 0.0L;
    for (const auto& row : m) {
        long double sum = 0.0L;
        for (long double v : row) {
            sum += std::fabs(v);
        }
        norm = std::max(norm, sum);
    }
    // An infinite norm would stay infinite however often it is halved, and the loop below would
    // not end.
    if (!std::isfinite(norm)) {
        throw EOverflow();
    }
    int squarings = 0;
    while (norm > 0.5L) {
        norm /= 2.0L;
        ++squarings;
    }
    // A power of two changes only the exponents, so short of underflow the scaling adds no
    // rounding error.
    const long double scale = std::ldexp(1.0L, -squarings);
    for (auto& row : m) {
        for (long double& v : row) {
            v *= scale;
        }
    }
    Matrix4 sum{};
    Matrix4 term{};
    for (int i = 0; i < 4; ++i) {
        sum[i][i] = 1.0L;
        term[i][i] = 1.0L;
    }
    // Each pass turns term into m^n / n! from the one before. The count is fixed, with no
    // convergence test: at a norm of 1/2 the 30th term is at most about 3.5e-42.
    for (int n = 1; n <= 30; ++n) {
        term = Product(term, m);
        for (auto& row : term) {
            for (long double& v : row) {
                v /= n;
            }
        }
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                sum[i][j] += term[i][j];
            }
        }
    }
    // Undoes the scaling: e^m is e^(m / 2^s) squared s times.
    for (int k = 0; k < squarings; ++k) {
        sum = Product(sum, sum);
    }
    for (const auto& row : sum) {
        for (long double v : row) {
            if (!std::isfinite(v)) {
                throw EOverflow();
            }
        }
    }
    return sum;
}

// Phi and Gamma of the lag over `step`, from e^([[A, b], [0, 0]] step).
void PrepareExactStep(const PlantSettings& plant, double step, ExactLagStep& exact) {
    const long double h = step;
    const long double d3 = plant.d3;
    // The first two rows say that q and q' grow by their derivatives, the third is the lag's
    // equation solved for q''', and column 3 carries the held input. The last row stays zero,
    // which keeps u constant over the step.
    Matrix4 m{};
    m[0][1] = h;
    m[1][2] = h;
    m[2][0] = -plant.d0 / d3 * h;
    m[2][1] = -plant.d1 / d3 * h;
    m[2][2] = -plant.d2 / d3 * h;
    m[2][3] = h / d3;
    const Matrix4 e = Exponential(m);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            exact.phi[i][j] = e[i][j];
        }
        exact.gamma[i] = e[i][3];
    }
    // The key is written only after Exponential has returned, so a throw leaves the earlier
    // matrices and their key together.
    exact.ready = true;
    exact.step = step;
    exact.d3 = plant.d3;
    exact.d2 = plant.d2;
    exact.d1 = plant.d1;
    exact.d0 = plant.d0;
}

void StepExactly(const PlantSettings& plant, PlantState& state, double step) {
    ExactLagStep& e = state.exact;
    // The comparison is exact, so the slightest change of step or lag coefficient gives new
    // matrices. A, B, C and the drift are not in the key because they act through u alone.
    if (!e.ready || e.step != step || e.d3 != plant.d3 || e.d2 != plant.d2 || e.d1 != plant.d1 ||
        e.d0 != plant.d0) {
        PrepareExactStep(plant, step, e);
    }
    // All three rows need the values from the start of the step, so the state is overwritten only
    // once next is complete.
    const double z[3] = {state.q, state.dq, state.d2q};
    double next[3];
    for (int i = 0; i < 3; ++i) {
        next[i] = Store(Ext(e.phi[i][0]) * z[0] + Ext(e.phi[i][1]) * z[1] +
                        Ext(e.phi[i][2]) * z[2] + Ext(e.gamma[i]) * state.u);
    }
    state.q = next[0];
    state.dq = next[1];
    state.d2q = next[2];
}

}  // namespace

double PlantCharacteristic(const PlantSettings& plant, double x, double t) {
    if (plant.drift == 0.0) {
        return Store(Ext(plant.a) * x * x + Ext(plant.b) * x + plant.c);
    }
    // The drift moves the argument, not the coefficients: with v = 0.002 and t = 100, x = 1.2 is
    // evaluated at 1.0 and the default plant gives u = 2.
    const Ext shifted = Ext(x) - Ext(plant.drift) * t;
    return Store(Ext(plant.a) * shifted * shifted + Ext(plant.b) * shifted + plant.c);
}

std::optional<double> PlantOptimum(const PlantSettings& plant, double t) {
    if (plant.a == 0.0) {
        return std::nullopt;
    }
    // The point where u' = 0: 1 for the default plant, 1.1 at t = 50 with a drift of 0.002. The
    // sign of A is not tested, so for A > 0 this is the lowest point.
    const long double top = -static_cast<long double>(plant.b) / (2.0L * plant.a) +
                            static_cast<long double>(plant.drift) * t;
    // Tested before the cast, because converting a long double beyond the range of a double is
    // undefined.
    if (!std::isfinite(top) || std::fabs(top) > std::numeric_limits<double>::max()) {
        return std::nullopt;
    }
    return static_cast<double>(top);
}

std::optional<double> TrackingError(const PlantSettings& plant, double xStar, double t) {
    const std::optional<double> top = PlantOptimum(plant, t);
    if (!top) {
        return std::nullopt;
    }
    const long double error = static_cast<long double>(xStar) - *top;
    if (std::fabs(error) > std::numeric_limits<double>::max()) {
        return std::nullopt;
    }
    return static_cast<double>(error);
}

void InitPlant(const PlantSettings& plant, PlantState& state, double x) {
    state.u = PlantCharacteristic(plant, x);
    // D0 = 2 turns u = 1.75 into q = 0.875. D0 = 0 is kept from the division, and D0 = 1 needs
    // none.
    state.q =
        plant.lag && plant.d0 != 1.0 && plant.d0 != 0.0 ? Store(Ext(state.u) / plant.d0) : state.u;
    state.dq = 0.0;
    state.d2q = 0.0;
    state.exact = {};
}

double StepPlant(const PlantSettings& plant, PlantState& state, double x, double step, double t) {
    state.u = PlantCharacteristic(plant, x, t);
    if (!plant.lag) {
        state.q = state.u;
        return state.q;
    }
    if (plant.integration == Integration::Exact) {
        StepExactly(plant, state, step);
        return state.q;
    }
    // Explicit Euler advances everything from the start of the step. With the updated derivatives
    // instead, the default lag would lose its delay of two steps: from rest at 0 with u = 1, q now
    // goes 0, 0, 1.
    const double dqOld = state.dq;
    const double d2qOld = state.d2q;
    const double d3q =
        Store((((Ext(state.u) - Ext(plant.d2) * state.d2q) - Ext(plant.d1) * state.dq) -
               Ext(plant.d0) * state.q) /
              Ext(plant.d3));
    state.dq = Store(Ext(state.dq) + Ext(step) * d2qOld);
    state.d2q = Store(Ext(state.d2q) + Ext(step) * d3q);
    state.q = Store(Ext(state.q) + Ext(step) * dqOld);
    return state.q;
}

// Puts u_k = z^k and z_k = v z^k into the recurrence of one step, which leaves (I - F / z) v = g;
// the response is the first component of v.
std::complex<long double> LagResponse(const PlantSettings& plant, double step, double w) {
    using Complex = std::complex<long double>;
    if (!plant.lag) {
        return 1.0L;
    }
    // One step as z_k = F z_(k-1) + g u_k, q_k = z_k[0].
    long double f[3][3] = {};
    long double g[3] = {};
    if (plant.integration == Integration::Exact) {
        ExactLagStep e;
        PrepareExactStep(plant, step, e);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                f[i][j] = e.phi[i][j];
            }
            g[i] = e.gamma[i];
        }
    } else {
        const long double h = step;
        const long double d3 = plant.d3;
        // The Euler branch of StepPlant as a matrix. The input enters d2q alone and needs two more
        // steps to reach q.
        f[0][0] = 1.0L;
        f[0][1] = h;
        f[1][1] = 1.0L;
        f[1][2] = h;
        f[2][0] = -h * plant.d0 / d3;
        f[2][1] = -h * plant.d1 / d3;
        f[2][2] = 1.0L - h * plant.d2 / d3;
        g[2] = h / d3;
    }
    // (I - F / z) v = g, by Gaussian elimination with partial pivoting.
    const Complex zInverse = std::polar(1.0L, -static_cast<long double>(w) * step);
    Complex m[3][4];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m[i][j] = (i == j ? 1.0L : 0.0L) - f[i][j] * zInverse;
        }
        m[i][3] = g[i];
    }
    // Each column is cleared above and below its pivot, so no back substitution is needed and v[0]
    // is a single division at the end.
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r) {
            if (std::abs(m[r][col]) > std::abs(m[pivot][col])) {
                pivot = r;
            }
        }
        std::swap(m[col], m[pivot]);
        if (m[col][col] == Complex(0.0L)) {
            throw EZeroDivide();  // a pole on the unit circle at w
        }
        for (int r = 0; r < 3; ++r) {
            if (r != col) {
                // Taken before the inner loop, whose first pass clears m[r][col].
                const Complex k = m[r][col] / m[col][col];
                for (int c = col; c < 4; ++c) {
                    m[r][c] -= k * m[col][c];
                }
            }
        }
    }
    return m[0][3] / m[0][0];
}

double PlantCharacteristic(double x) {
    return PlantCharacteristic(kDefaultPlant, x);
}

void InitPlant(PlantState& state, double x) {
    InitPlant(kDefaultPlant, state, x);
}

double StepPlant(PlantState& state, double x) {
    return StepPlant(kDefaultPlant, state, x, kDefaultPlantStep);
}
