// The estimation on small tables and matrices: the normal equations read back
// from the table's texts, the inversion, the determinant message, the check
// table and the coefficients.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <cmath>
#include <memory>

#include "app/main_form.h"
#include "app/number_text.h"
#include "estimation/check_product.h"
#include "estimation/coefficients.h"
#include "estimation/inversion.h"
#include "estimation/normal_equations.h"
#include "platform/errors.h"
#include "tests/box_watcher.h"
#include "tests/test_support.h"

namespace {

class EstimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDecimalSeparator(u'.');
        form.reset(new TForm1());
        form->CheckBox1->setChecked(false);
    }

    // Fills the data rows with x and q = f(x), written as the run writes them.
    template <class F>
    void FillSamples(const std::vector<double>& xs, F f) {
        for (int r = 1; r <= 10; ++r) {
            const double x = xs[r - 1];
            form->StringGrid1->SetCell(3, r, NumberToText(x));
            form->StringGrid1->SetCell(1, r, NumberToText(f(x)));
            form->StringGrid1->SetCell(4, r, NumberToText(static_cast<long double>(x) * x));
        }
    }

    static Matrix3 Make(std::initializer_list<double> rowByRow) {
        Matrix3 m;
        int k = 0;
        for (double v : rowByRow) {
            m.e[k / 3][k % 3] = v;
            ++k;
        }
        return m;
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(EstimationTest, ParabolaSamplesGiveItsCoefficients) {
    FillSamples({0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5},
                [](double x) { return -x * x + 2 * x + 1; });
    BuildMatrM();
    EXPECT_EQ(Matr_M(1, 1), 10.0);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(Matr_M(i, j), Matr_M(j, i));  // bit for bit
        }
    }
    EXPECT_EQ(Matr_M(1, 2), 22.5);  // sum of x
    InvertMatrM();
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(Obrat_M(i, j), Obrat_M(j, i));
            EXPECT_NEAR(ProductElement(i, j, 3), i == j ? 1.0 : 0.0, 1e-12);
        }
    }
    BuildVectB();
    EXPECT_NEAR(CoefficientQ(1), 1.0, 1e-10);
    EXPECT_NEAR(CoefficientQ(2), 2.0, 1e-10);
    EXPECT_NEAR(CoefficientQ(3), -1.0, 1e-10);
    EXPECT_NEAR(EstimateXStar(), 1.0, 1e-10);

    // An upward parabola gives its minimum all the same.
    FillSamples({-3, -2, -1, 0, 1, 2, 3, 4, 5, 6}, [](double x) { return 2 * x * x - 8 * x; });
    BuildMatrM();
    InvertMatrM();
    BuildVectB();
    EXPECT_GT(CoefficientQ(3), 0.0);
    EXPECT_NEAR(EstimateXStar(), 2.0, 1e-10);
}

TEST_F(EstimationTest, EqualSamplesStopTheInversionAtTheSecondPivot) {
    FillSamples(std::vector<double>(10, 3.4999999999999996), [](double) { return -4.25; });
    EXPECT_EQ(form->StringGrid1->Cell(3, 1), "3.5");
    EXPECT_EQ(form->StringGrid1->Cell(4, 1), "12.25");
    BuildMatrM();
    const Matrix3 expected = Make({10, 35, 122.5, 35, 122.5, 428.75, 122.5, 428.75, 1500.625});
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(Matr_M(i, j), expected(i, j));
        }
    }
    Obrat_M = Make({7, 7, 7, 7, 7, 7, 7, 7, 7});
    EXPECT_THROW_MSG(InvertMatrM(), EZeroDivide, "Floating point division by zero");
    EXPECT_EQ(Obrat_M(2, 3), 7.0);  // kept from before
}

TEST_F(EstimationTest, ZeroPivotFaults) {
    struct Case {
        const char* why;
        Matrix3 m;
        bool invalid;
    };
    const Case cases[] = {
        {"first pivot zero, numerator 1", Make({0, 1, 0, 1, 0, 0, 0, 0, 1}), false},
        {"second pivot zero with a zero numerator: 0/0", Make({1, 0, 0, 0, 0, 0, 0, 0, 1}), true},
        {"third pivot zero", Make({1, 0, 0, 0, 1, 0, 0, 0, 0}), true},
    };
    for (const Case& c : cases) {
        Matr_M = c.m;
        SCOPED_TRACE(c.why);
        if (c.invalid) {
            EXPECT_THROW_MSG(InvertMatrM(), EInvalidOp, "Invalid floating point operation");
        } else {
            EXPECT_THROW_MSG(InvertMatrM(), EZeroDivide, "Floating point division by zero");
        }
    }
    // A nearly zero pivot gives quotients beyond the double range.
    Matr_M = Make({1e-300, 1e300, 0, 1e300, 1, 0, 0, 0, 1});
    EXPECT_THROW_MSG(InvertMatrM(), EOverflow, "Floating point overflow");
}

TEST_F(EstimationTest, IdentityInvertsToItself) {
    Matr_M = Make({1, 0, 0, 0, 1, 0, 0, 0, 1});
    InvertMatrM();
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(Obrat_M(i, j), i == j ? 1.0 : 0.0);  // -0.0 compares equal
        }
    }
}

TEST_F(EstimationTest, CellsAreReadInOrderAndNamed) {
    FillSamples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, [](double x) { return x; });
    form->StringGrid1->SetCell(3, 4, "abc");  // read first: Matr_M[1, 2], row 4
    form->StringGrid1->SetCell(4, 2, "def");  // first read by Matr_M[1, 3]
    Matr_M = Make({5, 5, 5, 5, 5, 5, 5, 5, 5});
    EXPECT_THROW_MSG(BuildMatrM(), EConvertError, "'abc' is not a valid floating point value");
    EXPECT_EQ(Matr_M(1, 1), 10.0);  // stored before the fault
    EXPECT_EQ(Matr_M(1, 2), 5.0);   // the rest keep their values

    form->StringGrid1->SetCell(3, 4, "4");
    form->StringGrid1->SetCell(1, 7, "");
    EXPECT_THROW_MSG(BuildMatrM(), EConvertError, "'def' is not a valid floating point value");
    form->StringGrid1->SetCell(4, 2, "4");
    BuildMatrM();
    EXPECT_THROW_MSG(BuildVectB(), EConvertError, "'' is not a valid floating point value");

    // No rows: nothing is read.
    EXPECT_EQ(ColumnProductSum(1, 3, 0), 0.0);
    EXPECT_EQ(ColumnProductSum(1, 3, -2), 0.0);

    // A sum beyond the double range.
    form->StringGrid1->SetCell(1, 7, "1E300");
    form->StringGrid1->SetCell(1, 8, "1E300");
    EXPECT_THROW_MSG(ColumnProductSum(1, 1, 10), EOverflow, "Floating point overflow");
}

TEST_F(EstimationTest, DeterminantMessage) {
    struct Case {
        Matrix3 m;
        const char* text;
    };
    const Case cases[] = {
        {Make({1, 0, 0, 0, 1, 0, 0, 0, 1}), "DETERM Matr_M:\n1.000000000000000\nэто хорошо"},
        {Make({1, 0, 0, 0, 1, 0, 0, 0, 12.3}), "DETERM Matr_M:\n12.300000000000001\nэто хорошо"},
        {Make({1e-6, 0, 0, 0, 1e-6, 0, 0, 0, 1e-6}),
         "DETERM Matr_M:\n0.000000000000000\nэто плохо"},
        {Make({-1e-6, 0, 0, 0, 1e-6, 0, 0, 0, 1e-6}),
         "DETERM Matr_M:\n0.000000000000000\nэто плохо"},
        {Make({1e-6, 0, 0, 0, 1e-6, 0, 0, 0, -5.1e-4}),
         "DETERM Matr_M:\n-0.000000000000001\nэто хорошо"},
        {Make({1e6, 0, 0, 0, 1e6, 0, 0, 0, 1.5e6}), "DETERM Matr_M:\n1.5E18\nэто хорошо"},
    };
    form->CheckBox1->setChecked(true);
    for (const Case& c : cases) {
        Matr_M = c.m;
        BoxWatcher watcher;
        InvertMatrM();
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_EQ(watcher.seen[0].text.toStdString(), c.text);
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::NoIcon);
    }
    // Off: no determinant and no box. A fault shows no box either.
    form->CheckBox1->setChecked(false);
    BoxWatcher quiet;
    Matr_M = Make({1, 0, 0, 0, 1, 0, 0, 0, 1});
    InvertMatrM();
    form->CheckBox1->setChecked(true);
    Matr_M = Make({1, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_THROW(InvertMatrM(), EInvalidOp);
    EXPECT_TRUE(quiet.seen.isEmpty());
}

TEST_F(EstimationTest, CheckTableShowsTheProductTransposed) {
    Matr_M = Make({1, 2, 0, 0, 1, 0, -0.00005, 123456789, 1 - 2.1e-14});
    Obrat_M = Make({1, 0, 0, 0, 1, 0, 0, 0, 1});
    ShowCheckProduct();
    const TStringGrid* g = form->StringGrid2;
    const char* expected[3][3] = {
        // column 0 holds row 1 of the product, and so on
        {"1.0000", "2.0000", "0.0000"},
        {"0.0000", "1.0000", "0.0000"},
        {"-0.0001", "1.2345679E8", "1.0000"},
    };
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(g->Cell(c, r).toStdString(), expected[c][r]) << c << "," << r;
        }
    }
}

TEST_F(EstimationTest, ZeroQ2StopsTheEstimate) {
    Obrat_M = Make({1, 0, 0, 0, 1, 0, 0, 0, 1});
    Vect_B(1) = 1;
    Vect_B(2) = 3;
    Vect_B(3) = 0;
    EXPECT_THROW_MSG(EstimateXStar(), EZeroDivide, "Floating point division by zero");
    Vect_B(2) = 0;
    EXPECT_THROW_MSG(EstimateXStar(), EInvalidOp, "Invalid floating point operation");
    Vect_B(2) = 1e300;
    Vect_B(3) = 1e-300;
    EXPECT_THROW_MSG(EstimateXStar(), EOverflow, "Floating point overflow");
}

}  // namespace
