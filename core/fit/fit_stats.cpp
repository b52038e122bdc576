#include "core/fit/fit_stats.h"

#include <cmath>

#include "core/errors.h"
#include "core/extended.h"
#include "core/fit/parabola.h"

namespace {

// The statistic `f` works out, or nothing where its arithmetic faults.
template <class F>
std::optional<double> Defined(F f) {
    try {
        return f();
    } catch (const EMathError&) {
        return std::nullopt;
    }
}

// The square root of a variance; nothing for one below zero.
std::optional<double> Root(Ext variance) {
    if (variance < Ext(0.0)) {
        return std::nullopt;
    }
    return Store(Ext(std::sqrt(variance.Value())));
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

}  // namespace

FitStats ComputeFitStats(const std::vector<FitPoint>& points, std::optional<double> q0, double q1,
                         double q2, const Matrix3& matrM, const Matrix3& obratM) {
    FitStats stats;
    stats.condition = Defined([&] { return Store(RowSumNorm(matrM) * RowSumNorm(obratM)); });
    stats.scaledCondition = Defined([&] { return EquilibratedCondition(matrM, obratM); });
    stats.reliable = stats.scaledCondition && *stats.scaledCondition <= kReliableCondition;

    bool everyResidual = q0.has_value();
    stats.rows.reserve(points.size());
    for (const FitPoint& p : points) {
        FitResidual& row = stats.rows.emplace_back();
        row.x = p.x;
        row.q = p.q;
        if (q0) {
            row.fitted = Defined([&] { return FittedValue(*q0, q1, q2, p.x); });
            if (row.fitted) {
                row.residual = Defined([&] { return Store(Ext(p.q) - *row.fitted); });
            }
        }
        everyResidual = everyResidual && row.residual;
    }
    const auto n = static_cast<long long>(points.size());
    if (!everyResidual || n == 0) {
        return stats;
    }

    Ext rss = 0.0;
    stats.rss = Defined([&] {
        for (const FitResidual& row : stats.rows) {
            rss = rss + Ext(*row.residual) * *row.residual;
        }
        return Store(rss);
    });
    if (!stats.rss) {
        return stats;
    }

    stats.r2 = Defined([&]() -> std::optional<double> {
        Ext sum = 0.0;
        for (const FitPoint& p : points) {
            sum = sum + p.q;
        }
        const Ext mean = sum / Ext(static_cast<long double>(n));
        Ext tss = 0.0;
        for (const FitPoint& p : points) {
            tss = tss + (Ext(p.q) - mean) * (Ext(p.q) - mean);
        }
        if (tss == Ext(0.0)) {
            return std::nullopt;
        }
        return Store(Ext(1.0) - rss / tss);
    });

    if (n <= 3) {
        return stats;
    }
    const Ext variance = rss / Ext(static_cast<long double>(n - 3));
    stats.sigma = Defined([&] { return Root(variance); });
    for (int k = 1; k <= 3; ++k) {
        stats.se[k - 1] = Defined([&] { return Root(variance * obratM(k, k)); });
    }
    stats.xStarSe = Defined([&]() -> std::optional<double> {
        if (q2 == 0.0) {
            return std::nullopt;
        }
        // The gradient of x* = -Q1 / (2 Q2) by Q1 and Q2; by Q0 it is 0.
        const Ext g1 = Ext(-1.0) / (Ext(2.0) * q2);
        const Ext g2 = Ext(q1) / (Ext(2.0) * q2 * q2);
        const Ext form = g1 * obratM(2, 2) * g1 + g1 * obratM(2, 3) * g2 + g2 * obratM(3, 2) * g1 +
                         g2 * obratM(3, 3) * g2;
        return Root(variance * form);
    });
    return stats;
}
