// The sound solution of a pass and its statistics against exact rational least
// squares over the very samples the fit reads: each x and q text read back as
// the fit reads it is an exact fraction (GMP's rationals), the normal
// equations are solved exactly,
// and every statistic is exact up to its final square root. The passes are
// those where the Jordan inversion goes wrong or the statistics used to: a
// converged pass far from x = 0, the same pass moved to x = 0 and measured in
// thousandths, a noisy pass, and a pass whose x are all equal. Then the mark:
// its rule on passes either side of it.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/fit/estimation.h"
#include "core/fit/fit_stats.h"
#include "core/fit/sample_table.h"
#include "core/number_text.h"

namespace {

const NumberFormat kPoint;

// A cell as the fit reads it, a double, as an exact fraction. The decimal
// text itself may differ from it by half a unit in its last binary place; on a
// converged pass that alone moves Q2 in its tenth digit, for any solver, so
// the reference takes what every solver is given.
mpq_class Exact(const QString& text) {
    return mpq_class(static_cast<double>(TextToNumber(text, kPoint)));
}

long double Root(const mpq_class& v) {
    return std::sqrt(static_cast<long double>(v.get_d()));
}

// The least-squares parabola of the points, exactly.
struct Reference {
    bool determined = false;
    mpq_class q[3];
    mpq_class xStar;
    std::vector<mpq_class> residuals;
    mpq_class rss;
    std::optional<mpq_class> r2;
    std::optional<mpq_class> variance;  // sigma^2
    mpq_class se2[3];                   // se(Q_k)^2
    mpq_class xStarSe2;
};

Reference Solve(const std::vector<mpq_class>& x, const std::vector<mpq_class>& q) {
    Reference ref;
    const size_t n = x.size();
    mpq_class m[3][3], b[3];
    for (size_t i = 0; i < n; ++i) {
        const mpq_class f[3] = {1, x[i], x[i] * x[i]};
        for (int r = 0; r < 3; ++r) {
            b[r] += f[r] * q[i];
            for (int c = 0; c < 3; ++c) {
                m[r][c] += f[r] * f[c];
            }
        }
    }
    // Gauss-Jordan on [m | I | b], exact; a zero pivot means no parabola.
    mpq_class w[3][7];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            w[r][c] = m[r][c];
            w[r][3 + c] = r == c ? 1 : 0;
        }
        w[r][6] = b[r];
    }
    for (int k = 0; k < 3; ++k) {
        int p = k;
        while (p < 3 && w[p][k] == 0) {
            ++p;
        }
        if (p == 3) {
            return ref;
        }
        std::swap(w[k], w[p]);
        const mpq_class pivot = w[k][k];
        for (auto& e : w[k]) {
            e /= pivot;
        }
        for (int r = 0; r < 3; ++r) {
            if (r != k && w[r][k] != 0) {
                const mpq_class f = w[r][k];
                for (int c = 0; c < 7; ++c) {
                    w[r][c] -= f * w[k][c];
                }
            }
        }
    }
    ref.determined = true;
    for (int k = 0; k < 3; ++k) {
        ref.q[k] = w[k][6];
    }
    ref.xStar = -ref.q[1] / (2 * ref.q[2]);
    mpq_class sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const mpq_class e = q[i] - (ref.q[0] + ref.q[1] * x[i] + ref.q[2] * x[i] * x[i]);
        ref.residuals.push_back(e);
        ref.rss += e * e;
        sum += q[i];
    }
    const mpq_class mean = sum / static_cast<long>(n);
    mpq_class tss = 0;
    for (const mpq_class& v : q) {
        tss += (v - mean) * (v - mean);
    }
    if (tss != 0) {
        ref.r2 = 1 - ref.rss / tss;
    }
    if (n > 3) {
        ref.variance = ref.rss / static_cast<long>(n - 3);
        for (int k = 0; k < 3; ++k) {
            ref.se2[k] = *ref.variance * w[k][3 + k];
        }
        const mpq_class g[3] = {0, -1 / (2 * ref.q[2]), ref.q[1] / (2 * ref.q[2] * ref.q[2])};
        mpq_class form = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                form += g[i] * w[i][3 + j] * g[j];
            }
        }
        ref.xStarSe2 = *ref.variance * form;
    }
    return ref;
}

struct Pass {
    const char* name;
    std::vector<double> x;
    std::vector<double> q;
};

// Ten samples at x0 + h k with q from the characteristic -(x - top)^2 + 2 and
// `wobble` times a fixed pattern, as a lag and noise leave them.
Pass Samples(const char* name, double x0, double h, double top, double wobble, double scale = 1) {
    static const double kPattern[] = {0.3, -0.8, 0.5, 0.9, -0.2, -0.7, 0.4, 0.1, -0.6, 0.8};
    Pass p{name, {}, {}};
    for (int k = 0; k < 10; ++k) {
        const double x = x0 + h * k;
        const double d = x - top;
        p.x.push_back(x * scale);
        p.q.push_back(-d * d + 2 + wobble * kPattern[k]);
    }
    return p;
}

SampleTable TableOf(const Pass& p) {
    SampleTable table(static_cast<int>(p.x.size()), kPoint);
    InitSampleTable(table);
    FillUnitColumn(table);
    for (int r = 1; r <= static_cast<int>(p.x.size()); ++r) {
        const double x = p.x[static_cast<size_t>(r - 1)];
        table.SetCell(SampleColumn::kX, r, NumberToText(x, kPoint));
        table.SetCell(SampleColumn::kQ, r, NumberToText(p.q[static_cast<size_t>(r - 1)], kPoint));
        table.SetCell(SampleColumn::kX2, r, NumberToText(static_cast<long double>(x) * x, kPoint));
    }
    return table;
}

// Agreement of a statistic with its exact value: relative, or to `floor` near zero.
void ExpectNear(const std::optional<double>& got, long double want, long double floor,
                const std::string& what) {
    ASSERT_TRUE(got.has_value()) << what;
    const long double tolerance = 1e-12L * std::max(std::fabs(want), floor);
    EXPECT_NEAR(*got, static_cast<double>(want), static_cast<double>(tolerance)) << what;
}

TEST(SoundFit, AgreesWithExactLeastSquaresOnEveryPass) {
    const std::vector<Pass> passes = {
        // Converged near the top at 1: the normal matrix is nearly singular.
        Samples("converged", 0.9985, 0.0003, 1.0, 1e-7),
        // The same pass moved to x = 0, and then measured in thousandths.
        Samples("shifted", -0.0015, 0.0003, 0.0, 1e-7),
        Samples("thousandths", -0.0015, 0.0003, 0.0, 1e-7, 1000),
        // A noisy pass over the slope, as the first pass of a run.
        Samples("noisy", 0.8, 0.3, 1.0, 0.05),
        // Far out, converged and with noise on top.
        Samples("far", 49.995, 0.001, 50.0, 1e-4),
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.name);
        const SampleTable table = TableOf(p);
        const PassFit fit = FitPass(table, false);
        ASSERT_TRUE(fit.Completed()) << fit.errorMessage.toStdString();
        ASSERT_TRUE(fit.stats);
        const FitStats& s = *fit.stats;

        std::vector<mpq_class> x, q;
        long double qScale = 0;
        for (int r = 1; r <= table.RowCount() - 1; ++r) {
            x.push_back(Exact(table.Cell(SampleColumn::kX, r)));
            q.push_back(Exact(table.Cell(SampleColumn::kQ, r)));
            qScale = std::max(qScale, std::fabs(static_cast<long double>(q.back().get_d())));
        }
        const Reference ref = Solve(x, q);
        ASSERT_TRUE(ref.determined);
        EXPECT_TRUE(s.determined);

        // x* and the coefficients; Q0 and Q1 carry the cancellation of the
        // basis 1, x, x^2 itself, measured against the parabola's size there.
        ExpectNear(s.qrXStar, ref.xStar.get_d(), 0, "x*");
        const long double xMax = std::fabs(static_cast<long double>(p.x.back()));
        const long double q2 = std::fabs(static_cast<long double>(ref.q[2].get_d()));
        ExpectNear(s.qrCoefficients[2], ref.q[2].get_d(), 0, "Q2");
        ExpectNear(s.qrCoefficients[1], ref.q[1].get_d(), 2 * q2 * xMax * 1e3L, "Q1");
        ExpectNear(s.qrCoefficients[0], ref.q[0].get_d(), q2 * xMax * xMax * 1e3L, "Q0");

        // Residuals to a rounding of q, and the statistics built on them.
        ASSERT_EQ(s.rows.size(), ref.residuals.size());
        for (size_t i = 0; i < s.rows.size(); ++i) {
            ASSERT_TRUE(s.rows[i].residual);
            EXPECT_NEAR(*s.rows[i].residual, ref.residuals[i].get_d(), 1e-17 * qScale) << i;
        }
        const long double rss = ref.rss.get_d();
        ExpectNear(s.rss, rss, 0, "RSS");
        ExpectNear(s.r2, ref.r2->get_d(), 0, "R2");
        ExpectNear(s.sigma, Root(*ref.variance), 0, "sigma");
        for (int k = 0; k < 3; ++k) {
            ExpectNear(s.se[k], Root(ref.se2[k]), 0, "se(Q" + std::to_string(k) + ")");
        }
        ExpectNear(s.xStarSe, Root(ref.xStarSe2), 0, "se(x*)");
    }
}

TEST(SoundFit, SamplesThatDetermineNoParabolaLeaveEveryStatisticUndefined) {
    Pass same{"same", std::vector<double>(10, 2.3), {}};
    for (int k = 0; k < 10; ++k) {
        same.q.push_back(1.51 - 0.001 * k);
    }
    // Two distinct x, ten samples: a line at most.
    Pass two{"two", {}, {}};
    for (int k = 0; k < 10; ++k) {
        two.x.push_back(k < 5 ? 1.0 : 2.0);
        two.q.push_back(k < 5 ? 2.0 : 1.0 + 0.01 * k);
    }
    for (const std::vector<FitPoint>& points :
         {std::vector<FitPoint>{}, std::vector<FitPoint>{{1, 2}, {2, 1}, {1, 2}}}) {
        const FitStats s = ComputeFitStats(points, 1.5, Matrix3{}, Matrix3{});
        EXPECT_FALSE(s.determined);
    }
    for (const Pass& p : {same, two}) {
        SCOPED_TRACE(p.name);
        std::vector<FitPoint> points;
        for (size_t i = 0; i < p.x.size(); ++i) {
            points.push_back({p.x[i], p.q[i]});
        }
        // Whatever the Jordan inversion made of it.
        const FitStats s = ComputeFitStats(points, -0.463, Matrix3{}, Matrix3{});
        EXPECT_FALSE(s.determined);
        EXPECT_FALSE(s.reliable);
        EXPECT_FALSE(s.qrXStar || s.qrCoefficients[0] || s.qrCoefficients[1] ||
                     s.qrCoefficients[2]);
        EXPECT_FALSE(s.rss || s.r2 || s.sigma || s.se[0] || s.se[1] || s.se[2] || s.xStarSe ||
                     s.markLimit);
        ASSERT_EQ(s.rows.size(), p.x.size());
        EXPECT_FALSE(s.rows[0].fitted || s.rows[0].residual);
        EXPECT_EQ(s.jordanXStar, -0.463);
    }
}

// Where the Jordan x* is wrong by more than a tenth of the sound se(x*) the
// pass is marked, and only there; a pass without noise is judged against what
// its 15-digit texts leave open (to twelve digits), not against se(x*) = 0.
TEST(SoundFit, TheMarkJudgesTheJordanXStarAgainstTheSoundOne) {
    struct Case {
        Pass pass;
        bool reliable;
    };
    const std::vector<Case> cases = {
        {Samples("converged at 1", 0.9985, 0.0003, 1.0, 1e-7), false},
        {Samples("converged at 0", -0.0015, 0.0003, 0.0, 1e-7), true},
        {Samples("noisy", 0.8, 0.3, 1.0, 0.05), true},
        // On the parabola exactly (small binary fractions): se(x*) is 0.
        {Samples("exact", 0.5, 0.25, 1.0, 0.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass.name);
        const PassFit fit = FitPass(TableOf(c.pass), false);
        ASSERT_TRUE(fit.Completed() && fit.stats && fit.model);
        const FitStats& s = *fit.stats;
        ASSERT_TRUE(s.qrXStar && s.markLimit && s.jordanXStar);
        EXPECT_EQ(*s.jordanXStar, fit.model->xStar);
        const double miss = std::fabs(*s.jordanXStar - *s.qrXStar);
        EXPECT_EQ(s.reliable, c.reliable) << "miss " << miss << " limit " << *s.markLimit;
        EXPECT_EQ(s.reliable, miss <= *s.markLimit);
        // The limit is a tenth of se(x*) or the texts' own rounding, whichever is larger.
        const double tenth = kMarkFraction * s.xStarSe.value_or(0.0);
        EXPECT_GE(*s.markLimit, tenth * (1 - 1e-15));
        EXPECT_GT(*s.markLimit, 0.0);
        EXPECT_LT(*s.markLimit, std::max(1e-9, tenth * (1 + 1e-15)));
    }
}

// With the QR solver the pass's model is the sound one, and a pass that
// determines no parabola ends in a division by zero, as the inversion would.
TEST(SoundFit, TheQrSolverStepsByTheSoundSolution) {
    const Pass converged = Samples("converged at 1", 0.9985, 0.0003, 1.0, 1e-7);
    const PassFit jordan = FitPass(TableOf(converged), false, Solver::Jordan);
    const PassFit qr = FitPass(TableOf(converged), false, Solver::Qr);
    ASSERT_TRUE(jordan.model && qr.model && qr.stats);
    EXPECT_EQ(qr.model->xStar, *qr.stats->qrXStar);
    EXPECT_EQ(qr.model->q2, *qr.stats->qrCoefficients[2]);
    EXPECT_NE(qr.model->xStar, jordan.model->xStar);
    // The described inversion still runs and shows the same matrices.
    EXPECT_EQ(qr.Obrat_M(2, 3), jordan.Obrat_M(2, 3));
    EXPECT_EQ(qr.stats->jordanXStar, jordan.model->xStar);
    // The inversion's x* is marked; the x* the QR pass goes by is not.
    EXPECT_FALSE(jordan.stats->reliable);
    EXPECT_TRUE(qr.stats->reliable);

    // Ten samples at x = 2.3: the rounded sums let the inversion through, but
    // they determine no parabola.
    Pass same{"same", std::vector<double>(10, 2.3), {}};
    for (int k = 0; k < 10; ++k) {
        same.q.push_back(1.51 - 0.001 * k);
    }
    ASSERT_TRUE(FitPass(TableOf(same), false, Solver::Jordan).Completed());
    const PassFit undetermined = FitPass(TableOf(same), false, Solver::Qr);
    EXPECT_FALSE(undetermined.Completed());
    EXPECT_FALSE(undetermined.model);
    EXPECT_EQ(undetermined.errorMessage, QStringLiteral("Floating point division by zero"));
}

}  // namespace
