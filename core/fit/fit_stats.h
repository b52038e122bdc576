// The statistics of one pass's fit: how closely the fitted parabola follows the
// samples the fit read, how far its coefficients and x* can be trusted, and
// whether the x* of the Jordan inversion can be trusted as far.
//
// The statistics come from a second, numerically sound solution of the same
// least-squares problem, from the same samples (x and q read back from the
// table's texts), not from Matr_M and Obrat_M:
//
//   c = mean of x,  s = max |x_i - c|,  z_i = (x_i - c) / s    in [-1, 1]
//   q ~ b0 + b1 z + b2 z^2, solved by Householder QR of the n x 3 matrix
//       [1, z_i, z_i^2] in extended precision:  A = Q R,  R b = (Q' q)[1..3]
//   Q2 = b2 / s^2,  Q1 = b1 / s - 2 c Q2,  Q0 = b0 - c b1 / s + c^2 Q2
//   x* = c + s z*,  z* = -b1 / (2 b2)
//
// Centring and scaling make the columns of A nearly orthogonal and of one size,
// so their condition number stays near ten whatever the units of x and wherever
// the samples stand on the x axis; QR works on A itself, whose condition number
// is the square root of that of the normal matrix A'A. The solution is thus
// good to nearly all of the 64 bits of the extended significand, where the
// Jordan inversion of Matr_M (in the basis 1, x, x^2, far from x = 0 and over a
// short spread) may keep none of the 53 bits of a double.
//
//   e_i      = q_i - (b0 + b1 z_i + b2 z_i^2)                   residuals
//              (q taken from its mean first, so that the residuals of a
//              pass near the top keep their digits)
//   RSS      = sum of e_i^2,   R^2 = 1 - RSS / TSS,  TSS = sum of (q_i - mean q)^2
//   sigma^2  = RSS / (n - 3)
//   cov(b)   = sigma^2 R^-1 R^-T,  cov(Q) = T cov(b) T'  (T: b to Q above)
//   se(Q_k)  = sqrt(cov(Q)[k, k]),  se(x*) = s sqrt(g' cov(b) g),
//              g = (0, -1 / (2 b2), b1 / (2 b2^2))
//
// Every variance is a sum of squares (the rows of T R^-1, of R^-T g), so none
// loses digits to cancellation. Where the samples do not determine a parabola
// (fewer than three distinct x) no statistic is defined; neither is one that
// its pass does not define (n <= 3 for sigma and the standard errors, TSS = 0
// for R^2, b2 = 0 for x* and se(x*)).
//
// The mark: the Jordan inversion's x* is reliable when it lies within
// max(kMarkFraction se(x*), kTextFloor se_text(x*)) of the sound x*, where
// se_text is what the samples' texts alone leave uncertain in x*: each text
// holds 15 significant digits, so q is known to u |q| and x to u |x|,
// u = 5e-15, and
//   se_text(x*) = s u max|q_i| sqrt(g' R^-1 R^-T g) + u max|x_i|
// (the first term is se(x*) with sigma = u max|q_i|). The floor keeps a pass
// without noise, whose se(x*) is nearly zero, from being marked for a
// difference in the last digits, which the inversion in doubles cannot help:
// it asks for twelve of the texts' fifteen digits. A pass whose samples do not
// determine a parabola, or whose sound x* is not defined, is unreliable.
//
// cond (the condition number of Matr_M) and cond_eq (of Matr_M equilibrated by
// its diagonal) stay as figures beside them:
//   cond     = |Matr_M|inf * |Obrat_M|inf               (largest row sum of |elements|)
//   cond_eq  = |S Matr_M S|inf * |S^-1 Obrat_M S^-1|inf,  S = diag(1 / sqrt(Matr_M[k, k]))
//
// Every statistic is rounded to double once; nothing here raises, so the
// statistics never change how a run with the Jordan inversion goes.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/fit/matrix3.h"

// One data row as the fit read it: x and q read back from the table's texts.
struct FitPoint {
    double x = 0.0;
    double q = 0.0;
};

// A data row beside the sound solution's parabola: the sample, the parabola's
// value at its x and the residual q - fitted. Both are empty where the samples
// do not determine a parabola.
struct FitResidual {
    double x = 0.0;
    double q = 0.0;
    std::optional<double> fitted;
    std::optional<double> residual;
};

struct FitStats {
    std::vector<FitResidual> rows;  // the data rows in table order
    // Whether the samples determine a parabola: at least three distinct x.
    bool determined = false;
    // The sound solution: Q0, Q1, Q2 in the basis 1, x, x^2, and its x*.
    std::array<std::optional<double>, 3> qrCoefficients;
    std::optional<double> qrXStar;
    // The x* of the Jordan inversion of Matr_M, the one the mark judges.
    std::optional<double> jordanXStar;
    std::optional<double> rss;
    std::optional<double> r2;
    std::optional<double> sigma;              // sqrt(sigma^2)
    std::array<std::optional<double>, 3> se;  // of Q0, Q1, Q2
    std::optional<double> xStarSe;            // by the delta method
    // max(kMarkFraction * se(x*), kTextFloor * se_text(x*)): how far the Jordan x* may
    // stand from the sound one.
    std::optional<double> markLimit;
    std::optional<double> condition;        // of Matr_M in the infinity norm
    std::optional<double> scaledCondition;  // cond_eq: of Matr_M equilibrated by its diagonal
    // |jordanXStar - qrXStar| <= markLimit; a pass that goes by the sound x*
    // (the QR solver, core/fit/estimation.h) is reliable.
    bool reliable = false;
    // x* - x_opt(t_end), t_end the time of the pass's last sample, for the x*
    // the run steps toward; set by the run, which knows the plant
    // (core/plant.h); none for a plant with A = 0.
    std::optional<double> trackingError;
};

// The fraction of the sound se(x*) by which the Jordan x* may differ from the
// sound x* and still count as reliable: a tenth of the error bar that the
// reports put beside x*, well below what a reader of x* +- se(x*) would notice.
inline constexpr double kMarkFraction = 0.1;

// Half a unit in the fifteenth significant digit: how far the samples' texts
// may stand from the values they were written from, relative to them.
inline constexpr double kTextRounding = 5e-15;

// The floor of the mark in units of se_text(x*): three of the texts' fifteen
// digits left to the rounding of the inversion.
inline constexpr double kTextFloor = 1000.0;

// The statistics of `points` from their sound solution, with the mark of the
// Jordan inversion's x* (`jordanXStar`) against it; the condition numbers
// from Matr_M and its inverse `obratM`.
FitStats ComputeFitStats(const std::vector<FitPoint>& points, double jordanXStar,
                         const Matrix3& matrM, const Matrix3& obratM);

// The sound solution's coefficients Q0, Q1, Q2 and x* of `points` on their own;
// nothing where they are not determined (see above).
struct SoundFit {
    std::array<std::optional<double>, 3> q;
    std::optional<double> xStar;
};
SoundFit SolveSound(const std::vector<FitPoint>& points);
