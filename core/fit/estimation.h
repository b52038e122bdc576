// The least-squares fit of q ~ Q0 + Q1 x + Q2 x^2 to one pass of the sample
// table, as functions from values to values. Every formula is evaluated in
// checked extended arithmetic in the order written and rounded to double when
// stored; a zero pivot, an overflow or a cell that is not a number raises the
// program's error at the operation where it happens.
//
//   Matr_M  = BuildMatrM(table)                 normal matrix, sums of f_i f_j
//   Obrat_M = InvertMatrM(Matr_M)               Jordan elimination
//   Vect_B  = BuildVectB(table)                 sums of q f_k
//   x*      = EstimateXStar(Obrat_M, Vect_B)    -Q1 / (2 Q2)
//   stats   = ComputeFitStats(...)              residuals, R^2, standard errors
//
// FitPass() runs them in that order and returns everything a pass shows; the
// statistics never raise (core/fit/fit_stats.h).
#pragma once

#include <QString>
#include <array>
#include <exception>
#include <optional>

#include "core/fit/fit_stats.h"
#include "core/fit/matrix3.h"
#include "core/number_text.h"
#include "core/settings.h"

class SampleTable;

// Sum over rows 1..n of (column colA) * (column colB), each cell read back with
// TextToNumber in the table's format and rounded to double; 0.0 without reading anything for n <=
// 0. A cell that is not a number raises EConvertError naming its text.
double ColumnProductSum(const SampleTable& table, int colA, int colB, int n);

// Matr_M[i, j] = sum of f_i f_j over the data rows (columns i + 1 and j + 1).
Matrix3 BuildMatrM(const SampleTable& table);

// Vect_B[k] = sum of q f_k over the data rows (columns 1 and k + 1).
Vector3 BuildVectB(const SampleTable& table);

// The inverse by Jordan elimination: pivots on the diagonal in the order 1, 2,
// 3, no pivot search, all nine elements updated by the rectangle rule at each
// step. A zero pivot raises EZeroDivide at the step's first element (EInvalidOp
// when that element's numerator is zero too).
Matrix3 InvertMatrM(const Matrix3& matrM);

// The determinant by the rule of Sarrus, evaluated in extended, rounded once.
double Det3(Matrix3 m);

// The determinant as the message box shows it:
//   "DETERM Matr_M:\n317.552400000013904\nэто хорошо"
// The verdict is "это плохо" when the 15-decimal text reads back as zero.
struct DeterminantReport {
    double det = 0.0;
    QString text;  // NumberToFixedText(det, 20, 15)
    bool good = false;
    QString verdict;  // "это хорошо" or "это плохо"
    QString message;
};
DeterminantReport ReportDeterminant(const Matrix3& matrM, const NumberFormat& format);

// Row k of Obrat_M times Vect_B: k = 1 gives Q0, 2 gives Q1, 3 gives Q2.
double CoefficientQ(const Matrix3& obratM, const Vector3& vectB, int k);

// x* = -Q1 / (2 Q2); Q2 = 0 raises EZeroDivide (EInvalidOp when Q1 is 0 as well).
double EstimateXStar(const Matrix3& obratM, const Vector3& vectB);

// Element (i, j) of Matr_M x Obrat_M over k = 1..n.
double ProductElement(const Matrix3& matrM, const Matrix3& obratM, int i, int j, int n);

// The texts of the check table, [column][row]: cell (c, r) shows product
// element (c + 1, r + 1) at precision 8 with 4 decimals, so the table shows the
// product transposed. An empty text is a cell not written.
using CheckTexts = std::array<std::array<QString, 3>, 3>;

// Writes the check table cell by cell, in the order (1,1), (1,2), ... (3,3);
// on an overflow the cells written before it keep their new texts.
void WriteCheckProduct(const Matrix3& matrM, const Matrix3& obratM, CheckTexts& out,
                       const NumberFormat& format);

// The fitted model of a pass. Q0 takes no part in x*; when it cannot be had
// (an overflow) it is missing and its edit box shows nothing.
struct FittedModel {
    std::optional<double> q0;
    double q1 = 0.0;
    double q2 = 0.0;
    double xStar = 0.0;
    // The texts of the edit boxes Q0, Q1, Q2 and X*.
    std::array<QString, 4> Texts(const NumberFormat& format) const;
};

// Everything one pass's fit produced, as far as it got. `error` is set when a
// step raised; the steps after it did not run and their parts stay empty.
struct PassFit {
    Matrix3 Matr_M;
    Matrix3 Obrat_M;
    Vector3 Vect_B;
    std::optional<DeterminantReport> determinant;  // with messages on, after the inversion
    std::optional<FittedModel> model;              // once x* is known
    std::optional<FitStats> stats;                 // with the model (core/fit/fit_stats.h)
    CheckTexts check;
    std::exception_ptr error;
    QString errorMessage;

    bool Completed() const { return !error; }
};

// Runs the fit of one pass on the table: BuildMatrM, InvertMatrM, the
// determinant (only with `withDeterminant`), BuildVectB, EstimateXStar and Q0,
// then the check product, all texts in the table's format. Catches the
// program's errors into the result. Once the model is known, the statistics of
// the fit from the x and q cells read back as BuildMatrM reads them; they raise
// nothing and never set `error`. With Solver::Qr the model is the sound
// solution's (core/fit/fit_stats.h) and the pass is reliable, and samples that
// determine no parabola set `error` to EZeroDivide, leaving no model.
PassFit FitPass(const SampleTable& table, bool withDeterminant, Solver solver = Solver::Jordan);
