#include "core/fit/fit_stats.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/extended.h"

namespace {

using Real = long double;

// The statistic `f` works out, or nothing where its arithmetic faults.
template <class F>
std::optional<double> Defined(F f) {
    try {
        return f();
    } catch (const EMathError&) {
        return std::nullopt;
    }
}

// An extended value rounded to double; nothing for one that is not finite or
// lies beyond the double range.
std::optional<double> Rounded(Real v) {
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    const double d = static_cast<double>(v);
    if (!std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

// The largest sum of the absolute values of a row.
Ext RowSumNorm(const Matrix3& m) {
    Ext norm = 0.0;
    for (int i = 1; i <= 3; ++i) {
        const Ext row = Ext(std::fabs(m(i, 1))) + std::fabs(m(i, 2)) + std::fabs(m(i, 3));
        if (row > norm) {
            norm = row;
        }
    }
    return norm;
}

// The condition number of `m` equilibrated by its diagonal, D^-1/2 m D^-1/2,
// with `inverse` its inverse: the inverse of the equilibrated matrix is
// D^1/2 inverse D^1/2. Nothing for a diagonal element not above zero.
std::optional<double> EquilibratedCondition(const Matrix3& m, const Matrix3& inverse) {
    Ext root[3];
    for (int i = 1; i <= 3; ++i) {
        if (!(m(i, i) > 0.0)) {
            return std::nullopt;
        }
        root[i - 1] = Ext(std::sqrt(static_cast<long double>(m(i, i))));
    }
    Matrix3 scaled;
    Matrix3 scaledInverse;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            scaled(i, j) = Store(Ext(m(i, j)) / (root[i - 1] * root[j - 1]));
            scaledInverse(i, j) = Store(Ext(inverse(i, j)) * root[i - 1] * root[j - 1]);
        }
    }
    return Store(RowSumNorm(scaled) * RowSumNorm(scaledInverse));
}

// The least-squares parabola in the centred and scaled basis 1, z, z^2.
struct Centred {
    Real c = 0;            // the centre of the x
    Real s = 0;            // the half spread: z = (x - c) / s lies in [-1, 1]
    Real qMean = 0;        // the fit is of q - qMean, whose digits are all the samples' own
    Real b[3] = {};        // of q - qMean
    Real rinv[3][3] = {};  // R^-1, upper triangular
    std::vector<Real> z;
    std::vector<Real> y;  // q - qMean

    // The fitted q - qMean at sample i, and the residual there.
    Real Value(size_t i) const { return b[0] + (b[1] + b[2] * z[i]) * z[i]; }
    Real Residual(size_t i) const { return y[i] - Value(i); }
};

int DistinctX(const std::vector<FitPoint>& points) {
    std::vector<double> xs;
    xs.reserve(points.size());
    for (const FitPoint& p : points) {
        xs.push_back(p.x);
    }
    std::sort(xs.begin(), xs.end());
    return static_cast<int>(std::unique(xs.begin(), xs.end()) - xs.begin());
}

// Householder QR of the n x 3 matrix [1, z, z^2] and the solution of R b = Q'q.
// Nothing where the samples do not determine a parabola.
std::optional<Centred> SolveCentred(const std::vector<FitPoint>& points) {
    const size_t n = points.size();
    if (n < 3 || DistinctX(points) < 3) {
        return std::nullopt;
    }
    Centred fit;
    Real sum = 0;
    for (const FitPoint& p : points) {
        sum += p.x;
    }
    fit.c = sum / static_cast<Real>(n);
    for (const FitPoint& p : points) {
        fit.s = std::max(fit.s, std::fabs(p.x - fit.c));
    }
    if (!(fit.s > 0) || !std::isfinite(fit.s)) {
        return std::nullopt;
    }
    Real qSum = 0;
    for (const FitPoint& p : points) {
        qSum += p.q;
    }
    fit.qMean = qSum / static_cast<Real>(n);
    std::vector<std::array<Real, 3>> a(n);
    std::vector<Real> y(n);
    fit.z.resize(n);
    fit.y.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Real z = (points[i].x - fit.c) / fit.s;
        fit.z[i] = z;
        a[i] = {1, z, z * z};
        // The samples of a pass near the top differ in their last digits
        // only: taken from their mean, they keep those digits.
        y[i] = points[i].q - fit.qMean;
        fit.y[i] = y[i];
    }
    Real r[3][3] = {};
    for (size_t k = 0; k < 3; ++k) {
        Real norm2 = 0;
        for (size_t i = k; i < n; ++i) {
            norm2 += a[i][k] * a[i][k];
        }
        const Real norm = std::sqrt(norm2);
        if (!(norm > 0)) {
            return std::nullopt;
        }
        const Real alpha = a[k][k] > 0 ? -norm : norm;
        // v = a[k..n)[k] - alpha e_k; H = I - 2 v v' / (v'v), v'v = 2 norm (norm + |a_kk|).
        std::vector<Real> v(n - k);
        for (size_t i = k; i < n; ++i) {
            v[i - k] = a[i][k];
        }
        v[0] -= alpha;
        const Real vv = 2 * norm * (norm + std::fabs(a[k][k]));
        auto reflect = [&](auto get) {
            Real dot = 0;
            for (size_t i = k; i < n; ++i) {
                dot += v[i - k] * get(i);
            }
            const Real f = 2 * dot / vv;
            for (size_t i = k; i < n; ++i) {
                get(i) -= f * v[i - k];
            }
        };
        for (size_t j = k + 1; j < 3; ++j) {
            reflect([&](size_t i) -> Real& { return a[i][j]; });
        }
        reflect([&](size_t i) -> Real& { return y[i]; });
        a[k][k] = alpha;
        for (size_t j = k; j < 3; ++j) {
            r[k][j] = a[k][j];
        }
    }
    for (int k = 2; k >= 0; --k) {
        Real v = y[static_cast<size_t>(k)];
        for (int j = k + 1; j < 3; ++j) {
            v -= r[k][j] * fit.b[j];
        }
        fit.b[k] = v / r[k][k];
    }
    // R^-1 column by column: R x = e_j.
    for (int j = 0; j < 3; ++j) {
        for (int k = j; k >= 0; --k) {
            Real v = k == j ? 1 : 0;
            for (int l = k + 1; l <= j; ++l) {
                v -= r[k][l] * fit.rinv[l][j];
            }
            fit.rinv[k][j] = v / r[k][k];
        }
    }
    for (const Real bk : fit.b) {
        if (!std::isfinite(bk)) {
            return std::nullopt;
        }
    }
    return fit;
}

// The rows of T, which turns (b0, b1, b2) into (Q0, Q1, Q2).
std::array<std::array<Real, 3>, 3> ToXBasis(const Centred& f) {
    const Real k = f.c / f.s;
    const Real s2 = f.s * f.s;
    return {{{1, -k, k * k}, {0, 1 / f.s, -2 * k / f.s}, {0, 0, 1 / s2}}};
}

// The coefficients Q0, Q1, Q2 and x* of the centred solution.
SoundFit InXBasis(const Centred& f) {
    SoundFit out;
    const auto t = ToXBasis(f);
    const Real b0 = f.b[0] + f.qMean;
    for (size_t k = 0; k < 3; ++k) {
        out.q[k] = Rounded(t[k][0] * b0 + t[k][1] * f.b[1] + t[k][2] * f.b[2]);
    }
    if (f.b[2] != 0) {
        out.xStar = Rounded(f.c + f.s * (-f.b[1] / (2 * f.b[2])));
    }
    return out;
}

// sqrt(g' R^-1 R^-T g) = |R^-T g| for g = the gradient of z* by b.
std::optional<Real> XStarForm(const Centred& f) {
    if (f.b[2] == 0) {
        return std::nullopt;
    }
    const Real g[3] = {0, -1 / (2 * f.b[2]), f.b[1] / (2 * f.b[2] * f.b[2])};
    Real sum = 0;
    for (int j = 0; j < 3; ++j) {
        Real w = 0;
        for (int k = 0; k <= j; ++k) {
            w += f.rinv[k][j] * g[k];
        }
        sum += w * w;
    }
    return std::sqrt(sum);
}

}  // namespace

SoundFit SolveSound(const std::vector<FitPoint>& points) {
    const std::optional<Centred> centred = SolveCentred(points);
    return centred ? InXBasis(*centred) : SoundFit{};
}

FitStats ComputeFitStats(const std::vector<FitPoint>& points, double jordanXStar,
                         const Matrix3& matrM, const Matrix3& obratM) {
    FitStats stats;
    stats.jordanXStar = jordanXStar;
    stats.condition = Defined([&] { return Store(RowSumNorm(matrM) * RowSumNorm(obratM)); });
    stats.scaledCondition = Defined([&] { return EquilibratedCondition(matrM, obratM); });

    stats.rows.reserve(points.size());
    for (const FitPoint& p : points) {
        stats.rows.push_back({p.x, p.q, std::nullopt, std::nullopt});
    }
    const std::optional<Centred> fit = SolveCentred(points);
    if (!fit) {
        return stats;
    }
    stats.determined = true;
    const SoundFit sound = InXBasis(*fit);
    stats.qrCoefficients = sound.q;
    stats.qrXStar = sound.xStar;

    const size_t n = points.size();
    Real rss = 0;
    Real qSum = 0;
    Real qMax = 0;
    Real xMax = 0;
    for (size_t i = 0; i < n; ++i) {
        const Real e = fit->Residual(i);
        stats.rows[i].fitted = Rounded(fit->qMean + fit->Value(i));
        stats.rows[i].residual = Rounded(e);
        rss += e * e;
        qSum += points[i].q;
        qMax = std::max(qMax, std::fabs(static_cast<Real>(points[i].q)));
        xMax = std::max(xMax, std::fabs(static_cast<Real>(points[i].x)));
    }
    stats.rss = Rounded(rss);
    const Real mean = qSum / static_cast<Real>(n);
    Real tss = 0;
    for (const FitPoint& p : points) {
        tss += (p.q - mean) * (p.q - mean);
    }
    if (tss > 0) {
        stats.r2 = Rounded(1 - rss / tss);
    }

    const std::optional<Real> form = XStarForm(*fit);
    std::optional<Real> xStarSe;
    if (n > 3) {
        const Real sigma = std::sqrt(rss / static_cast<Real>(n - 3));
        stats.sigma = Rounded(sigma);
        const auto t = ToXBasis(*fit);
        for (size_t k = 0; k < 3; ++k) {
            // Row k of T R^-1, whose length times sigma is se(Q_k).
            Real sum = 0;
            for (int j = 0; j < 3; ++j) {
                Real m = 0;
                for (int l = 0; l <= j; ++l) {
                    m += t[k][static_cast<size_t>(l)] * fit->rinv[l][j];
                }
                sum += m * m;
            }
            stats.se[k] = Rounded(sigma * std::sqrt(sum));
        }
        if (form) {
            xStarSe = fit->s * sigma * *form;
            stats.xStarSe = Rounded(*xStarSe);
        }
    }
    if (form && stats.qrXStar) {
        const Real textSe = fit->s * kTextRounding * qMax * *form + kTextRounding * xMax;
        const Real limit = std::max(kMarkFraction * xStarSe.value_or(0), kTextFloor * textSe);
        stats.markLimit = Rounded(limit);
        stats.reliable = std::isfinite(limit) &&
                         std::fabs(static_cast<Real>(jordanXStar) - *stats.qrXStar) <= limit;
    }
    return stats;
}
