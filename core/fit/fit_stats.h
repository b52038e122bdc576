// The statistics of one pass's fit: how closely the fitted parabola follows the
// samples the fit read, and how far its coefficients and x* can be trusted.
// Worked out from values alone, after Q0, Q1 and Q2 are known:
//
//   e_i      = q_i - FittedValue(Q0, Q1, Q2, x_i)        residuals, row by row
//   RSS      = sum of e_i^2
//   R^2      = 1 - RSS / TSS,  TSS = sum of (q_i - mean q)^2
//   sigma^2  = RSS / (n - 3)
//   se(Q_k)  = sqrt(sigma^2 * Obrat_M[k, k])
//   se(x*)   = sqrt(g' C g),  C = sigma^2 Obrat_M,  g = (0, -1/(2 Q2), Q1/(2 Q2^2))
//   cond     = |Matr_M|inf * |Obrat_M|inf               (largest row sum of |elements|)
//   cond_eq  = |S Matr_M S|inf * |S^-1 Obrat_M S^-1|inf,  S = diag(1 / sqrt(Matr_M[k, k]))
//
// cond is the number the reports show. It depends on the units of x: the
// columns 1, x and x^2 scale by 1, c and c^2 when x is measured in units 1/c
// times as large, and cond grows about as c^4 while the fit stays as good as
// it was. cond_eq is the condition number of Matr_M equilibrated by its
// diagonal (the normal matrix of the columns scaled to unit length); a change
// of the units of x leaves it as it is. The mark rests on it: a fit is reliable while cond_eq <=
// kReliableCondition. The samples reach the fit as texts of 15 significant digits, each rounded by
// up to 5e-15 of its value, and cond_eq times that bounds (in the norm, in the worst case) the
// relative error of the coefficients, each measured against its own column's scale. Above 2e11 not
// even three digits are guaranteed, and the fit is marked "ненадёжно"; below it they are. The bound
// guarantees, it does not predict: many fits above it are still good to many digits. A condition
// number that cannot be had (a diagonal element not above zero, or an overflow) is beyond any
// bound. The mark changes no number and no verdict.
//
// Every statistic is evaluated in checked extended arithmetic and rounded to
// double once. A statistic that is not defined for the pass (n <= 3 for sigma,
// the standard errors and se(x*); TSS = 0 for R^2; Q2 = 0 for se(x*); a variance
// below zero from rounding) or whose arithmetic faults is left empty; nothing
// here raises, so the statistics never change how a run goes.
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

// A data row beside the fitted parabola: the sample, the parabola's value at
// its x (FittedValue, as the q(x) chart draws it) and the residual q - fitted.
// Either is empty when its arithmetic faulted (or Q0 is missing).
struct FitResidual {
    double x = 0.0;
    double q = 0.0;
    std::optional<double> fitted;
    std::optional<double> residual;
};

struct FitStats {
    std::vector<FitResidual> rows;  // the data rows in table order
    std::optional<double> rss;
    std::optional<double> r2;
    std::optional<double> sigma;              // sqrt(sigma^2)
    std::array<std::optional<double>, 3> se;  // of Q0, Q1, Q2
    std::optional<double> xStarSe;            // by the delta method
    std::optional<double> condition;          // of Matr_M in the infinity norm
    std::optional<double> scaledCondition;    // cond_eq: of Matr_M equilibrated by its diagonal
    bool reliable = false;                    // scaledCondition <= kReliableCondition
    // x* - x_opt(t_end), t_end the time of the pass's last sample; set by the
    // run, which knows the plant (core/plant.h); none for a plant with A = 0.
    std::optional<double> trackingError;
};

// The largest equilibrated condition number of Matr_M at which a fit still
// counts as reliable: 1e-3 / 5e-15, three digits out of the samples' fifteen.
inline constexpr double kReliableCondition = 2e11;

// The statistics of the fit Q0 (missing when it could not be had), Q1, Q2 of
// `points`, whose normal matrix is `matrM` and its inverse `obratM`. Without
// Q0 there are no residuals and so nothing that depends on them; the condition
// number needs only the two matrices.
FitStats ComputeFitStats(const std::vector<FitPoint>& points, std::optional<double> q0, double q1,
                         double q2, const Matrix3& matrM, const Matrix3& obratM);
