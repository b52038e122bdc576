// The statistics of a fit against an independent computation: the samples are
// small binary fractions, so the normal equations, their inverse (by the
// adjugate, not by elimination), the coefficients, the residuals and the sums of
// squares are worked out exactly in rationals; only the square roots and the
// gradient of x* are taken in long double. A whole pass through FitPass must
// agree with that to rounding, and the statistics a pass does not define must be
// left out without disturbing the fit.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/fit/estimation.h"
#include "core/fit/fit_stats.h"
#include "core/fit/sample_table.h"
#include "core/number_text.h"

namespace {

const NumberFormat kPoint;

__extension__ typedef __int128 Int;

// An exact fraction on 128-bit integers; an overflow throws rather than wrap.
class Frac {
  public:
    Frac(long long n = 0) : n_(n), d_(1) {}  // NOLINT(google-explicit-constructor)
    Frac(Int n, Int d) : n_(n), d_(d) { Normalize(); }

    // A double that is a binary fraction with a short significand, exactly.
    static Frac Of(double v) {
        Int d = 1;
        long double t = v;
        while (t != std::floor(t)) {
            t *= 2;
            d *= 2;
            if (d > (Int{1} << 40)) {
                throw std::invalid_argument("not a short binary fraction");
            }
        }
        return Frac(static_cast<Int>(t), d);
    }

    long double Value() const {
        return static_cast<long double>(n_) / static_cast<long double>(d_);
    }
    bool IsZero() const { return n_ == 0; }

    friend Frac operator+(const Frac& a, const Frac& b) {
        const Int g = Gcd(a.d_, b.d_);
        return Frac(Add(Mul(a.n_, b.d_ / g), Mul(b.n_, a.d_ / g)), Mul(a.d_ / g, b.d_));
    }
    friend Frac operator-(const Frac& a) { return Frac(-a.n_, a.d_); }
    friend Frac operator-(const Frac& a, const Frac& b) { return a + -b; }
    friend Frac operator*(const Frac& a, const Frac& b) {
        const Int g1 = Gcd(a.n_, b.d_), g2 = Gcd(b.n_, a.d_);
        return Frac(Mul(a.n_ / g1, b.n_ / g2), Mul(a.d_ / g2, b.d_ / g1));
    }
    friend Frac operator/(const Frac& a, const Frac& b) {
        if (b.n_ == 0) {
            throw std::domain_error("division by zero");
        }
        return a * Frac(b.d_, b.n_);
    }

  private:
    static Int Gcd(Int a, Int b) {
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        while (b != 0) {
            const Int r = a % b;
            a = b;
            b = r;
        }
        return a == 0 ? 1 : a;
    }
    static Int Mul(Int a, Int b) {
        Int r;
        if (__builtin_mul_overflow(a, b, &r)) {
            throw std::overflow_error("fraction overflow");
        }
        return r;
    }
    static Int Add(Int a, Int b) {
        Int r;
        if (__builtin_add_overflow(a, b, &r)) {
            throw std::overflow_error("fraction overflow");
        }
        return r;
    }
    void Normalize() {
        if (d_ < 0) {
            n_ = -n_;
            d_ = -d_;
        }
        const Int g = Gcd(n_, d_);
        n_ /= g;
        d_ /= g;
    }

    Int n_;
    Int d_;
};

using FracMatrix = std::array<std::array<Frac, 3>, 3>;

// The statistics of the least-squares parabola through `points`, worked out
// on its own: exact where no root is taken.
struct Reference {
    std::vector<Frac> residuals;
    Frac rss;
    std::optional<long double> r2;
    std::optional<long double> sigma;
    std::array<std::optional<long double>, 3> se;
    std::optional<long double> xStarSe;
    long double condition = 0;
};

Reference Exact(const std::vector<FitPoint>& points) {
    FracMatrix m{};
    std::array<Frac, 3> b{};
    for (const FitPoint& p : points) {
        const Frac x = Frac::Of(p.x), q = Frac::Of(p.q);
        const std::array<Frac, 3> f = {Frac(1), x, x * x};
        for (int i = 0; i < 3; ++i) {
            b[i] = b[i] + q * f[i];
            for (int j = 0; j < 3; ++j) {
                m[i][j] = m[i][j] + f[i] * f[j];
            }
        }
    }
    // The inverse as the adjugate over the determinant.
    auto minor = [&](int r, int c) {
        int rows[2], cols[2], k = 0, l = 0;
        for (int i = 0; i < 3; ++i) {
            if (i != r) {
                rows[k++] = i;
            }
            if (i != c) {
                cols[l++] = i;
            }
        }
        return m[rows[0]][cols[0]] * m[rows[1]][cols[1]] -
               m[rows[0]][cols[1]] * m[rows[1]][cols[0]];
    };
    const Frac det = m[0][0] * minor(0, 0) - m[0][1] * minor(0, 1) + m[0][2] * minor(0, 2);
    FracMatrix inv{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Frac cofactor = (i + j) % 2 == 0 ? minor(j, i) : -minor(j, i);
            inv[i][j] = cofactor / det;
        }
    }
    std::array<Frac, 3> coef{};
    for (int k = 0; k < 3; ++k) {
        for (int l = 0; l < 3; ++l) {
            coef[k] = coef[k] + inv[k][l] * b[l];
        }
    }

    Reference ref;
    Frac sum = 0;
    for (const FitPoint& p : points) {
        const Frac x = Frac::Of(p.x), q = Frac::Of(p.q);
        const Frac e = q - (coef[0] + coef[1] * x + coef[2] * x * x);
        ref.residuals.push_back(e);
        ref.rss = ref.rss + e * e;
        sum = sum + q;
    }
    const long long n = static_cast<long long>(points.size());
    const Frac mean = sum / Frac(n);
    Frac tss = 0;
    for (const FitPoint& p : points) {
        const Frac d = Frac::Of(p.q) - mean;
        tss = tss + d * d;
    }
    if (!tss.IsZero()) {
        ref.r2 = (Frac(1) - ref.rss / tss).Value();
    }
    if (n > 3) {
        const Frac variance = ref.rss / Frac(n - 3);
        ref.sigma = std::sqrt(variance.Value());
        for (int k = 0; k < 3; ++k) {
            ref.se[k] = std::sqrt((variance * inv[k][k]).Value());
        }
        const long double q1 = coef[1].Value(), q2 = coef[2].Value();
        const long double g[3] = {0, -1 / (2 * q2), q1 / (2 * q2 * q2)};
        long double form = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                form += g[i] * inv[i][j].Value() * g[j];
            }
        }
        ref.xStarSe = std::sqrt(variance.Value() * form);
    }
    auto norm = [](const FracMatrix& a) {
        long double best = 0;
        for (const auto& row : a) {
            const long double s =
                std::fabs(row[0].Value()) + std::fabs(row[1].Value()) + std::fabs(row[2].Value());
            best = std::max(best, s);
        }
        return best;
    };
    ref.condition = norm(m) * norm(inv);
    return ref;
}

// The pass's table with x, q and x*x of each point as the run writes them.
SampleTable TableOf(const std::vector<FitPoint>& points) {
    SampleTable table(static_cast<int>(points.size()), kPoint);
    InitSampleTable(table);
    FillUnitColumn(table);
    for (int r = 1; r <= static_cast<int>(points.size()); ++r) {
        const FitPoint& p = points[static_cast<size_t>(r - 1)];
        table.SetCell(SampleColumn::kX, r, NumberToText(p.x, kPoint));
        table.SetCell(SampleColumn::kQ, r, NumberToText(p.q, kPoint));
        table.SetCell(SampleColumn::kX2, r,
                      NumberToText(static_cast<long double>(p.x) * p.x, kPoint));
    }
    return table;
}

std::vector<FitPoint> Parabola(const std::vector<double>& xs, double a, double b, double c,
                               const std::vector<double>& noise = {}) {
    std::vector<FitPoint> points;
    for (size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        points.push_back({x, a * x * x + b * x + c + (i < noise.size() ? noise[i] : 0.0)});
    }
    return points;
}

// Agreement to rounding: relative to the value, or to `scale` near zero.
void ExpectClose(const std::optional<double>& got, const std::optional<long double>& want,
                 long double scale, const char* what) {
    ASSERT_EQ(got.has_value(), want.has_value()) << what;
    if (want) {
        EXPECT_NEAR(*got, static_cast<double>(*want),
                    1e-11 * static_cast<double>(std::max(std::fabs(*want), scale)))
            << what;
    }
}

TEST(EstimationStats, FitPassAgreesWithExactArithmetic) {
    struct Case {
        const char* name;
        std::vector<FitPoint> points;
        bool noiseFree;
    };
    const Case cases[] = {
        {"noise-free, ten samples", Parabola({0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}, -1, 2, 1),
         true},
        {"noise-free, upward, x below zero", Parabola({-3, -2, -1, 0, 1, 2, 3}, 0.5, -1, 0.25),
         true},
        {"n = 3: interpolation, no sigma", {{0, 1}, {1, 2.5}, {2, 0}}, true},
        {"n = 4: one degree of freedom", {{0, 0.5}, {1, 2}, {2, 1.75}, {3, -1}}, false},
        {"ten noisy samples",
         Parabola({0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}, -1, 5, 0.5,
                  {0.125, -0.25, 0, 0.375, -0.125, 0.25, -0.375, 0.125, 0, -0.25}),
         false},
        {"six noisy samples, upward",
         Parabola({-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}, 2, 1, -3,
                  {0.5, -0.25, -0.25, 0.125, 0, -0.125}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reference want = Exact(c.points);
        const PassFit fit = FitPass(TableOf(c.points), false);
        ASSERT_TRUE(fit.Completed()) << fit.errorMessage.toStdString();
        ASSERT_TRUE(fit.model && fit.stats);
        const FitStats& got = *fit.stats;

        // Near zero, compare against the size of the data: q of order 1 to 30.
        long double tss = 0;
        for (const FitPoint& p : c.points) {
            tss += p.q * p.q;
        }
        const long double scale = std::sqrt(tss);
        ASSERT_EQ(got.rows.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(got.rows[i].x, c.points[i].x) << i;
            EXPECT_EQ(got.rows[i].q, c.points[i].q) << i;
            ExpectClose(got.rows[i].residual, want.residuals[i].Value(), scale, "residual");
            ASSERT_TRUE(got.rows[i].fitted);
            EXPECT_DOUBLE_EQ(*got.rows[i].fitted + *got.rows[i].residual, c.points[i].q) << i;
        }
        ExpectClose(got.rss, want.rss.Value(), tss, "rss");
        ExpectClose(got.r2, want.r2, 1, "r2");
        ExpectClose(got.sigma, want.sigma, scale, "sigma");
        for (int k = 0; k < 3; ++k) {
            ExpectClose(got.se[k], want.se[k], scale, "se");
        }
        ExpectClose(got.xStarSe, want.xStarSe, scale, "x* se");
        ExpectClose(got.condition, want.condition, 1, "condition");

        if (c.noiseFree) {
            EXPECT_TRUE(want.rss.IsZero());
            EXPECT_NEAR(*got.r2, 1.0, 1e-14);
            EXPECT_LT(*got.rss, 1e-24);
        }
        if (c.points.size() <= 3) {
            EXPECT_FALSE(got.sigma || got.se[0] || got.se[1] || got.se[2] || got.xStarSe);
        }
    }
}

// The condition number of Matr_M equilibrated by its diagonal, a figure beside
// the mark, stays as it is when x is measured in other units, while the
// condition number the reports show moves by orders of magnitude; a pass far
// from zero is badly conditioned in any units, and there the Jordan x* misses.
TEST(EstimationStats, EquilibratedConditionDoesNotDependOnTheUnitsOfX) {
    const std::vector<double> xs = {0.8, 1.1, 1.4, 1.7, 2.0, 2.3, 2.6, 2.9, 3.2, 3.5};
    auto fitOf = [](const std::vector<double>& x, double unit) {
        std::vector<double> scaled;
        for (const double v : x) {
            scaled.push_back(v * unit);
        }
        // The same characteristic in the new units: u = -(x/unit)^2 + 2 x/unit + 1.
        const PassFit fit =
            FitPass(TableOf(Parabola(scaled, -1.0 / (unit * unit), 2.0 / unit, 1.0)), false);
        EXPECT_TRUE(fit.stats && fit.stats->condition && fit.stats->scaledCondition);
        return fit;
    };
    const PassFit base = fitOf(xs, 1.0);
    ASSERT_TRUE(base.stats && base.stats->scaledCondition);
    EXPECT_TRUE(base.stats->reliable);
    for (const double unit : {200.0, 0.001, 1e4}) {
        SCOPED_TRACE(unit);
        const PassFit fit = fitOf(xs, unit);
        ASSERT_TRUE(fit.stats && fit.stats->scaledCondition);
        EXPECT_NEAR(*fit.stats->scaledCondition, *base.stats->scaledCondition,
                    1e-6 * *base.stats->scaledCondition);
        EXPECT_GT(*fit.stats->condition, 100 * *base.stats->condition);
    }
    std::vector<double> far;
    for (const double v : xs) {
        far.push_back(v + 1000.0);
    }
    const PassFit shifted = fitOf(far, 1.0);
    ASSERT_TRUE(shifted.stats && shifted.stats->scaledCondition);
    EXPECT_GT(*shifted.stats->scaledCondition, 1e11);
    EXPECT_FALSE(shifted.stats->reliable);
}

// A pass whose samples all share one x: the inversion fails, so there is no
// model and no statistics, while Matr_M stays for the reports.
TEST(EstimationStats, NoStatisticsWithoutAModel) {
    const PassFit fit =
        FitPass(TableOf({{3.5, -2.75}, {3.5, -4.25}, {3.5, -4.25}, {3.5, -4.25}}), false);
    EXPECT_FALSE(fit.Completed());
    EXPECT_FALSE(fit.model);
    EXPECT_FALSE(fit.stats);
    EXPECT_EQ(fit.Matr_M(1, 1), 4.0);
}

// The statistics that the values do not define are left out one by one, and
// the others stay; nothing raises.
TEST(EstimationStats, UndefinedStatisticsAreLeftOut) {
    Matrix3 identity;
    for (int k = 1; k <= 3; ++k) {
        identity(k, k) = 1.0;
    }
    const std::vector<FitPoint> four = {{0, 1}, {1, 2}, {2, 0.5}, {3, 1}};

    // Every q the same: TSS = 0, so no R²; the residuals and RSS are there.
    {
        const FitStats s =
            ComputeFitStats({{0, 2}, {1, 2}, {2, 2}, {3, 2}}, 1.5, identity, identity);
        EXPECT_FALSE(s.r2);
        ASSERT_TRUE(s.rss && s.sigma);
        EXPECT_EQ(*s.rss, 0.0);
    }
    // Three samples: the parabola through them, no sigma and no standard errors.
    {
        const FitStats s = ComputeFitStats({{0, 1}, {1, 2}, {2, 1}}, 1.0, identity, identity);
        EXPECT_TRUE(s.determined && s.r2 && s.qrXStar && s.markLimit);
        EXPECT_FALSE(s.sigma || s.se[0] || s.se[1] || s.se[2] || s.xStarSe);
        EXPECT_TRUE(s.reliable);
    }
    // A residual sum beyond the double range: it is undefined, and nothing is raised.
    {
        const std::vector<FitPoint> huge = {{0, 1e308}, {1, -1e308}, {2, 1e308}, {3, -1e308}};
        const FitStats s = ComputeFitStats(huge, 1.5, identity, identity);
        EXPECT_TRUE(s.determined);
        EXPECT_FALSE(s.rss);
    }
    // A condition number beyond the double range.
    {
        Matrix3 big = identity;
        big(1, 1) = 1e300;
        const FitStats s = ComputeFitStats(four, 1.0, big, big);
        EXPECT_FALSE(s.condition);
        EXPECT_TRUE(s.sigma);
    }
}

}  // namespace
