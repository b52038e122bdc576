/*
 * Fits the parabola from the table's texts: cells are read back as numbers and summed into the
 * normal matrix and the right-hand side, and the inverse times that side gives the coefficients
 * and the vertex x*. Each Store rounds to double, so the order and grouping of the operations
 * decide the last digits. FitPass joins the steps, keeps what was reached before a fault, then
 * adds the statistics and, for Solver::Qr, puts their solution in the model's place.
 */
#include "core/fit/estimation.h"

#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "core/extended.h"
#include "core/fit/sample_table.h"
#include "core/number_text.h"
#include "core/run_texts.h"

namespace {

double ReadCell(const SampleTable& table, int col, int row) {
    return Store(Ext(TextToNumber(table.Cell(col, row), table.Format())));
}

// Row 0 is not data, so the data rows are 1..n. A table without rows gives -1, which the loops
// take as nothing to do; FitPoints raises it to 0 first, because -1 cast to size_t would be a huge
// reserve.
int DataRows(const SampleTable& table) {
    return table.RowCount() - 1;
}

// x and q of every data row, as the fit reads them.
std::vector<FitPoint> FitPoints(const SampleTable& table) {
    std::vector<FitPoint> points;
    const int n = DataRows(table);
    points.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int r = 1; r <= n; ++r) {
        points.push_back(
            {ReadCell(table, SampleColumn::kX, r), ReadCell(table, SampleColumn::kQ, r)});
    }
    return points;
}

}  // namespace

double ColumnProductSum(const SampleTable& table, int colA, int colB, int n) {
    double sum = 0.0;
    for (int r = 1; r <= n; ++r) {
        const double a = ReadCell(table, colA, r);
        const double b = ReadCell(table, colB, r);
        // The running sum is rounded to double after each row, so adding the rows in another order
        // can change the last digits.
        sum = Store(Ext(sum) + Ext(a) * b);
    }
    return sum;
}

Matrix3 BuildMatrM(const SampleTable& table) {
    const int n = DataRows(table);
    Matrix3 m;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            m(i, j) = ColumnProductSum(table, i + 1, j + 1, n);
        }
    }
    return m;
}

Vector3 BuildVectB(const SampleTable& table) {
    const int n = DataRows(table);
    Vector3 b;
    for (int k = 1; k <= 3; ++k) {
        b(k) = ColumnProductSum(table, SampleColumn::kQ, k + 1, n);
    }
    return b;
}

// Works on the transpose and transposes back at the end, which gives the same inverse in exact
// arithmetic but fixes which element each rounded operation uses.
Matrix3 InvertMatrM(const Matrix3& matrM) {
    Matrix3 w;
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            w(k, l) = matrM(l, k);
        }
    }
    // Step i exchanges unknown i with right-hand side i; after three exchanges w is the inverse.
    // With 2 1 / 1 1 as the upper left block and 1 as the separate third pivot, step 1 gives 0.5
    // -0.5 / 0.5 0.5 and step 2 gives 1 -1 / -1 2.
    for (int i = 1; i <= 3; ++i) {
        // The new elements go to t because each formula needs the pivot, row i and column i as
        // they were before the step.
        Matrix3 t;
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c) {
                const Ext pivot = w(i, i);
                if (r == i && c == i) {
                    t(r, c) = Store(Ext(1.0) / pivot);
                } else if (r == i) {
                    // Only the pivot's row changes sign; its column does not.
                    t(r, c) = Store(Ext(-w(i, c)) / pivot);
                } else if (c == i) {
                    t(r, c) = Store(Ext(w(r, i)) / pivot);
                } else {
                    t(r, c) = Store(Ext(w(r, c)) - Ext(w(i, c)) * w(r, i) / pivot);
                }
            }
        }
        w = t;
    }
    Matrix3 inverse;
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            inverse(k, l) = w(l, k);
        }
    }
    return inverse;
}

double Det3(Matrix3 m) {
    return Store(Ext(m(1, 1)) * m(2, 2) * m(3, 3) + Ext(m(2, 1)) * m(3, 2) * m(1, 3) +
                 Ext(m(3, 1)) * m(1, 2) * m(2, 3) - Ext(m(3, 1)) * m(2, 2) * m(1, 3) -
                 Ext(m(2, 1)) * m(1, 2) * m(3, 3) - Ext(m(1, 1)) * m(3, 2) * m(2, 3));
}

DeterminantReport ReportDeterminant(const Matrix3& matrM, const NumberFormat& format) {
    DeterminantReport report;
    report.det = Det3(matrM);
    report.text = NumberToFixedText(report.det, 20, 15, format);
    // The verdict goes by the text shown, not by det: 4e-16 is nonzero but shows as zero at 15
    // decimals, so it counts as bad.
    const double value = Store(Ext(TextToNumber(report.text, format)));
    report.good = value != 0.0;
    report.verdict = DeterminantVerdict(report.good);
    report.message = DeterminantBoxText(report.text, report.verdict);
    return report;
}

double CoefficientQ(const Matrix3& obratM, const Vector3& vectB, int k) {
    double sum = 0.0;
    for (int l = 1; l <= 3; ++l) {
        sum = Store(Ext(sum) + Ext(obratM(k, l)) * vectB(l));
    }
    return sum;
}

namespace {

// The vertex of the parabola, whether top or bottom: q1 = 8 and q2 = -2 give -8 / -4 = 2.
double XStarOf(double q1, double q2) {
    return Store((Ext(-1.0) * q1) / (Ext(2.0) * q2));
}

FittedModel EstimateModel(const Matrix3& obratM, const Vector3& vectB) {
    FittedModel model;
    model.q1 = CoefficientQ(obratM, vectB, 2);
    model.q2 = CoefficientQ(obratM, vectB, 3);
    model.xStar = XStarOf(model.q1, model.q2);
    // Q0 comes last and has its own handler, while a fault in Q1, Q2 or x* leaves the function and
    // the pass gets no model.
    try {
        model.q0 = CoefficientQ(obratM, vectB, 1);
    } catch (const EMathError&) {
        // Only the edit box wants Q0; its fault must not change the run.
    }
    return model;
}

}  // namespace

double EstimateXStar(const Matrix3& obratM, const Vector3& vectB) {
    const double q1 = CoefficientQ(obratM, vectB, 2);
    const double q2 = CoefficientQ(obratM, vectB, 3);
    return XStarOf(q1, q2);
}

std::array<QString, 4> FittedModel::Texts(const NumberFormat& format) const {
    return {q0 ? NumberToText(*q0, format) : QString(), NumberToText(q1, format),
            NumberToText(q2, format), NumberToText(xStar, format)};
}

double ProductElement(const Matrix3& matrM, const Matrix3& obratM, int i, int j, int n) {
    double sum = 0.0;
    for (int k = 1; k <= n; ++k) {
        sum = Store(Ext(sum) + Ext(matrM(i, k)) * obratM(k, j));
    }
    return sum;
}

void WriteCheckProduct(const Matrix3& matrM, const Matrix3& obratM, CheckTexts& out,
                       const NumberFormat& format) {
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const double v = ProductElement(matrM, obratM, i, j, 3);
            out[i - 1][j - 1] = NumberToFixedText(v, 8, 4, format);
        }
    }
}

PassFit FitPass(const SampleTable& table, bool withDeterminant, Solver solver) {
    PassFit fit;
    try {
        fit.Matr_M = BuildMatrM(table);
        fit.Obrat_M = InvertMatrM(fit.Matr_M);
        if (withDeterminant) {
            // The inversion has already succeeded here, so a zero pivot ends the fit before there
            // is a determinant to report.
            fit.determinant = ReportDeterminant(fit.Matr_M, table.Format());
        }
        fit.Vect_B = BuildVectB(table);
        fit.model = EstimateModel(fit.Obrat_M, fit.Vect_B);
        // The model is already stored, so a fault in the check product sets the error but still
        // leaves a model for the statistics below.
        WriteCheckProduct(fit.Matr_M, fit.Obrat_M, fit.check, table.Format());
    } catch (const Exception& e) {
        // The pointer keeps the error's actual class, so rethrowing it later still raises, say,
        // EZeroDivide.
        fit.error = std::current_exception();
        fit.errorMessage = e.Message();
    }
    if (fit.model) {
        try {
            // This needs the inversion's x* and so must come before Solver::Qr replaces the model.
            fit.stats =
                ComputeFitStats(FitPoints(table), fit.model->xStar, fit.Matr_M, fit.Obrat_M);
        } catch (const Exception&) {
            // The fit has read every cell as a number already; the statistics
            // must not end a run that the fit let go on.
        }
    }
    // A pass that failed before its model was known skips this and keeps its first error.
    if (solver == Solver::Qr && fit.model) {
        // The run goes by the sound solution: its coefficients fill the edit
        // boxes and its x* is the one the run steps toward.
        const FitStats* s = fit.stats ? &*fit.stats : nullptr;
        // Q0 is not required here, as it takes no part in x*; a missing one is passed on as
        // missing.
        if (s && s->qrCoefficients[1] && s->qrCoefficients[2] && s->qrXStar) {
            fit.model = FittedModel{s->qrCoefficients[0], *s->qrCoefficients[1],
                                    *s->qrCoefficients[2], *s->qrXStar};
            // The mark is of the x* the pass goes by, here the sound one; the
            // reports still show the inversion's x* beside it where they differ.
            fit.stats->reliable = true;
        } else {
            // Samples that determine no parabola leave its vertex a division
            // by zero, as the Jordan inversion's zero pivot would.
            fit.model.reset();
            const EZeroDivide e;
            fit.error = std::make_exception_ptr(e);
            fit.errorMessage = e.Message();
        }
    }
    return fit;
}
