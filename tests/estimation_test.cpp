// The fit on small tables and matrices, with no window: the normal equations
// read back from the table's texts, the inversion, the determinant report, the
// check table and the coefficients, and a whole pass through FitPass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/errors.h"
#include "core/fit/estimation.h"
#include "core/fit/parabola.h"
#include "core/fit/sample_table.h"
#include "core/number_text.h"
#include "tests/test_support.h"

namespace {

// Checks each step of the parabola fit on hand-made input, then the same steps joined in FitPass.
// Input is either a matrix from Make, which takes exactly nine numbers row by row, or ten sample
// rows that FillSamples writes as text into the fixture's table. The steps depend on each other in
// order: BuildMatrM and BuildVectB sum the table's columns, InvertMatrM inverts the matrix, and
// CoefficientQ and EstimateXStar combine the inverse with the vector. Faults are checked by
// exception type and exact message, because FitPass hands that message on in its result.
Matrix3 Make(std::initializer_list<double> rowByRow) {
    Matrix3 m;
    int k = 0;
    for (double v : rowByRow) {
        // Row is k / 3 and column k % 3, both from zero: the sixth number, k = 5, goes to e[1][2],
        // the second row's last element.
        m.e[k / 3][k % 3] = v;
        ++k;
    }
    return m;
}

const Matrix3 kIdentity = Make({1, 0, 0, 0, 1, 0, 0, 0, 1});
const NumberFormat kPoint;  // '.'

class EstimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitSampleTable(table);
        // The ones must stand in the table before the sums are built: ten of them, multiplied by
        // themselves and added, give Matr_M(1, 1) = 10.
        FillUnitColumn(table);
    }

    // Fills the data rows with x and q = f(x), written as the run writes them.
    template <class F>
    void FillSamples(const std::vector<double>& xs, F f) {
        // Row 0 holds the headers, so xs[0] goes to row 1; xs must hold at least ten values.
        for (int r = 1; r <= 10; ++r) {
            const double x = xs[r - 1];
            table.SetCell(SampleColumn::kX, r, NumberToText(x));
            table.SetCell(SampleColumn::kQ, r, NumberToText(f(x)));
            // Squares the unrounded x in long double, not the x text just written, so rounding
            // happens once, in NumberToText.
            table.SetCell(SampleColumn::kX2, r, NumberToText(static_cast<long double>(x) * x));
        }
    }

    SampleTable table;
};

TEST_F(EstimationTest, ParabolaSamplesGiveItsCoefficients) {
    FillSamples({0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5},
                [](double x) { return -x * x + 2 * x + 1; });
    // Steps of 0.5 and their products are exact in binary, so the sums can be compared with
    // EXPECT_EQ: 0.5 * (0 + 1 + ... + 9) = 22.5.
    const Matrix3 m = BuildMatrM(table);
    EXPECT_EQ(m(1, 1), 10.0);
    EXPECT_EQ(m(1, 2), 22.5);  // sum of x
    const Matrix3 inverse = InvertMatrM(m);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(m(i, j), m(j, i));  // bit for bit
            EXPECT_EQ(inverse(i, j), inverse(j, i));
            EXPECT_NEAR(ProductElement(m, inverse, i, j, 3), i == j ? 1.0 : 0.0, 1e-12);
        }
    }
    const Vector3 b = BuildVectB(table);
    // CoefficientQ counts from 1: index 1 gives Q0, 2 gives Q1 and 3 gives Q2.
    EXPECT_NEAR(CoefficientQ(inverse, b, 1), 1.0, 1e-10);
    EXPECT_NEAR(CoefficientQ(inverse, b, 2), 2.0, 1e-10);
    EXPECT_NEAR(CoefficientQ(inverse, b, 3), -1.0, 1e-10);
    // The vertex is -Q1 / (2 * Q2) = -2 / (2 * -1) = 1.
    EXPECT_NEAR(EstimateXStar(inverse, b), 1.0, 1e-10);

    // An upward parabola gives its minimum all the same.
    FillSamples({-3, -2, -1, 0, 1, 2, 3, 4, 5, 6}, [](double x) { return 2 * x * x - 8 * x; });
    // All ten rows were overwritten, so nothing of the first parabola is left. The vertex is now 8
    // / (2 * 2) = 2.
    const PassFit fit = FitPass(table, false);
    ASSERT_TRUE(fit.Completed());
    ASSERT_TRUE(fit.model);
    EXPECT_GT(fit.model->q2, 0.0);
    EXPECT_NEAR(fit.model->xStar, 2.0, 1e-10);
    EXPECT_EQ(fit.check[0][0], "1.0000");
    EXPECT_FALSE(fit.determinant);  // asked for with messages on only
}

TEST_F(EstimationTest, EqualSamplesStopTheInversionAtTheSecondPivot) {
    // The x is one step below 3.5 as a double but is written as "3.5". The sums use the texts, so
    // they are exact: 10 * 3.5 = 35, 10 * 12.25 = 122.5, and so on.
    FillSamples(std::vector<double>(10, 3.4999999999999996), [](double) { return -4.25; });
    EXPECT_EQ(table.Cell(SampleColumn::kX, 1), "3.5");
    EXPECT_EQ(table.Cell(SampleColumn::kX2, 1), "12.25");
    const Matrix3 m = BuildMatrM(table);
    const Matrix3 expected = Make({10, 35, 122.5, 35, 122.5, 428.75, 122.5, 428.75, 1500.625});
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(m(i, j), expected(i, j));
        }
    }
    // Eliminating with the first pivot leaves 122.5 - 35 * 35 / 10 = 0 as the second pivot.
    EXPECT_THROW_MSG(InvertMatrM(m), EZeroDivide, "Floating point division by zero");

    // As a pass: the normal matrix is there, the rest is not, and no determinant is reported.
    const PassFit fit = FitPass(table, true);
    EXPECT_FALSE(fit.Completed());
    EXPECT_EQ(fit.errorMessage, "Floating point division by zero");
    EXPECT_EQ(fit.Matr_M(3, 3), 1500.625);
    EXPECT_FALSE(fit.determinant);
    EXPECT_FALSE(fit.model);
    EXPECT_TRUE(fit.check[0][0].isEmpty());
}

TEST_F(EstimationTest, InversionFaults) {
    struct Case {
        const char* why;
        Matrix3 m;
        const char* message;
    };
    // A nonzero number over zero raises the division error, 0/0 the invalid operation. The first
    // matrix could be inverted after swapping two rows, so its error also fixes that no rows are
    // swapped to find a pivot. In the last, 1e300 / 1e-300 = 1e600 is beyond a double.
    const Case cases[] = {
        {"first pivot zero, numerator 1", Make({0, 1, 0, 1, 0, 0, 0, 0, 1}),
         "Floating point division by zero"},
        {"second pivot zero, zero numerator: 0/0", Make({1, 0, 0, 0, 0, 0, 0, 0, 1}),
         "Invalid floating point operation"},
        {"third pivot zero", Make({1, 0, 0, 0, 1, 0, 0, 0, 0}), "Invalid floating point operation"},
        {"rank 2: the second pivot is 0", Make({1, 1, 0, 1, 1, 0, 0, 0, 1}),
         "Floating point division by zero"},
        {"a nearly zero pivot: quotients beyond the double range",
         Make({1e-300, 1e300, 0, 1e300, 1, 0, 0, 0, 1}), "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Caught by the common base class, since the concrete type differs from case to case; the
        // two checks after the loop pin the types.
        try {
            InvertMatrM(c.m);
            ADD_FAILURE() << "no error";
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
    }
    EXPECT_THROW(InvertMatrM(Make({1, 0, 0, 0, 0, 0, 0, 0, 1})), EInvalidOp);
    EXPECT_THROW(InvertMatrM(Make({0, 1, 0, 1, 0, 0, 0, 0, 1})), EZeroDivide);
}

TEST_F(EstimationTest, IdentityInvertsToItself) {
    const Matrix3 inverse = InvertMatrM(kIdentity);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(inverse(i, j), i == j ? 1.0 : 0.0);  // -0.0 compares equal
        }
    }
}

TEST_F(EstimationTest, CellsAreReadInOrderAndNamed) {
    FillSamples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, [](double x) { return x; });
    table.SetCell(SampleColumn::kX, 4, "abc");   // read first: Matr_M[1, 2], row 4
    table.SetCell(SampleColumn::kX2, 2, "def");  // first read by Matr_M[1, 3]
    // Two cells are bad at once, so the one named shows the order of reading. Row 2 comes before
    // row 4, yet 'abc' is reported: each matrix element is summed over its rows before the next
    // element is begun.
    EXPECT_THROW_MSG(BuildMatrM(table), EConvertError, "'abc' is not a valid floating point value");

    table.SetCell(SampleColumn::kX, 4, "4");
    table.SetCell(SampleColumn::kQ, 7, "");
    EXPECT_THROW_MSG(BuildMatrM(table), EConvertError, "'def' is not a valid floating point value");
    table.SetCell(SampleColumn::kX2, 2, "4");
    // Passes although a q cell is empty, since the matrix does not use the q column; only
    // BuildVectB trips over it.
    BuildMatrM(table);
    EXPECT_THROW_MSG(BuildVectB(table), EConvertError, "'' is not a valid floating point value");

    // No rows: nothing is read, so the bad cell raises nothing.
    EXPECT_EQ(ColumnProductSum(table, 1, 3, 0), 0.0);
    // A negative row count sums nothing, just as zero does.
    EXPECT_EQ(ColumnProductSum(table, 1, 3, -2), 0.0);

    // A sum beyond the double range.
    table.SetCell(SampleColumn::kQ, 7, "1E300");
    table.SetCell(SampleColumn::kQ, 8, "1E300");
    // Column 1 times itself: 1E300 squared is 1e600, far above the double limit of about 1.8e308.
    // Row 7 had to be refilled first, or its empty text would raise the conversion error instead.
    EXPECT_THROW_MSG(ColumnProductSum(table, 1, 1, 10), EOverflow, "Floating point overflow");
}

TEST_F(EstimationTest, DeterminantReport) {
    struct Case {
        Matrix3 m;
        const char* message;
        bool good;
    };
    // All the matrices are diagonal, so the determinant is the product of three numbers. In these
    // cases the verdict is bad just where all fifteen decimals round to zero, whatever the sign:
    // 1e-18 and -1e-18 do, while -5.1e-16 rounds to -0.000000000000001 and counts as good. A large
    // value such as 1.5E18 is shown with an exponent.
    const Case cases[] = {
        {kIdentity, "DETERM Matr_M:\n1.000000000000000\nэто хорошо", true},
        {Make({1, 0, 0, 0, 1, 0, 0, 0, 12.3}), "DETERM Matr_M:\n12.300000000000001\nэто хорошо",
         true},
        {Make({1e-6, 0, 0, 0, 1e-6, 0, 0, 0, 1e-6}), "DETERM Matr_M:\n0.000000000000000\nэто плохо",
         false},
        {Make({-1e-6, 0, 0, 0, 1e-6, 0, 0, 0, 1e-6}),
         "DETERM Matr_M:\n0.000000000000000\nэто плохо", false},
        {Make({1e-6, 0, 0, 0, 1e-6, 0, 0, 0, -5.1e-4}),
         "DETERM Matr_M:\n-0.000000000000001\nэто хорошо", true},
        {Make({1e6, 0, 0, 0, 1e6, 0, 0, 0, 1.5e6}), "DETERM Matr_M:\n1.5E18\nэто хорошо", true},
    };
    for (const Case& c : cases) {
        const DeterminantReport report = ReportDeterminant(c.m, kPoint);
        EXPECT_EQ(report.message.toStdString(), c.message);
        EXPECT_EQ(report.good, c.good) << c.message;
    }
    // 1e200 * 1e200 = 1e400 overflows, although the third factor is only 1.
    EXPECT_THROW_MSG(ReportDeterminant(Make({1e200, 0, 0, 0, 1e200, 0, 0, 0, 1}), kPoint),
                     EOverflow, "Floating point overflow");
}

TEST_F(EstimationTest, CheckTableShowsTheProductTransposed) {
    const Matrix3 m = Make({1, 2, 0, 0, 1, 0, -0.00005, 123456789, 1 - 2.1e-14});
    CheckTexts texts;
    // Multiplying by the identity gives m back, so each cell shows how one chosen number is
    // written: -0.00005 rounds to -0.0001, and 123456789 turns to exponent form.
    WriteCheckProduct(m, kIdentity, texts, kPoint);
    const char* expected[3][3] = {
        // column 0 holds row 1 of the product, and so on
        {"1.0000", "2.0000", "0.0000"},
        {"0.0000", "1.0000", "0.0000"},
        {"-0.0001", "1.2345679E8", "1.0000"},
    };
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(texts[c][r].toStdString(), expected[c][r]) << c << "," << r;
        }
    }

    // An overflow at element (3, 3), the last: the cells before it are written.
    CheckTexts partial;
    // The product's last element is 1e300 * 1e300 = 1e600. The texts go straight into the caller's
    // table, so those finished before the error stay there.
    EXPECT_THROW_MSG(WriteCheckProduct(Make({1, 0, 0, 0, 1, 0, 0, 0, 1e300}),
                                       Make({1, 0, 0, 0, 1, 0, 0, 0, 1e300}), partial, kPoint),
                     EOverflow, "Floating point overflow");
    EXPECT_EQ(partial[0][0], "1.0000");
    EXPECT_EQ(partial[2][1], "0.0000");
    EXPECT_TRUE(partial[2][2].isEmpty());
}

TEST_F(EstimationTest, ZeroQ2StopsTheEstimate) {
    // With the identity as inverse the coefficients equal b, so b(2) is Q1 and b(3) is Q2. The
    // three checks divide 3 by 0, then 0 by 0, then 1e300 by about 1e-300.
    Vector3 b;
    b(1) = 1;
    b(2) = 3;
    b(3) = 0;
    EXPECT_THROW_MSG(EstimateXStar(kIdentity, b), EZeroDivide, "Floating point division by zero");
    b(2) = 0;
    EXPECT_THROW_MSG(EstimateXStar(kIdentity, b), EInvalidOp, "Invalid floating point operation");
    b(2) = 1e300;
    b(3) = 1e-300;
    EXPECT_THROW_MSG(EstimateXStar(kIdentity, b), EOverflow, "Floating point overflow");
}

TEST_F(EstimationTest, ModelTextsLeaveAnUnrepresentableQ0Empty) {
    // q0 is left as a new FittedModel has it, and its text stays empty until a value is set; the
    // texts come in the order q0, q1, q2, xStar.
    FittedModel model;
    model.q1 = 2.70561;
    model.q2 = -0.5;
    model.xStar = 1.5;
    EXPECT_EQ(model.Texts(kPoint), (std::array<QString, 4>{"", "2.70561", "-0.5", "1.5"}));
    model.q0 = 0.25;
    EXPECT_EQ(model.Texts(kPoint)[0], "0.25");
}

TEST(SampleTableTest, SetUpWritesHeadersNumbersAndUnitColumn) {
    SampleTable t;
    ASSERT_EQ(t.RowCount(), 11);
    InitSampleTable(t);
    FillUnitColumn(t);
    EXPECT_EQ(t.Cell(0, 0), "№");
    EXPECT_EQ(t.Cell(4, 0), "f3 (x*x)");
    EXPECT_EQ(t.Cell(0, 10), "10");
    EXPECT_EQ(t.Cell(2, 10), "1");
    EXPECT_EQ(t.Cell(1, 10), "");

    // Finding "№" leaves the whole table alone.
    t.SetCell(0, 5, "changed");
    InitSampleTable(t);
    EXPECT_EQ(t.Cell(0, 5), "changed");

    // The unit column follows the row count, whatever it is.
    for (int dataRows : {3, 12}) {
        // The constructor takes the number of data rows without the header, so row dataRows is
        // still a valid row.
        SampleTable other(dataRows);
        FillUnitColumn(other);
        for (int r = 1; r <= dataRows; ++r) {
            EXPECT_EQ(other.Cell(2, r), "1") << dataRows << " rows, row " << r;
        }
    }
    SampleTable big(12);
    InitSampleTable(big);
    EXPECT_EQ(big.Cell(0, 11), "");  // ten rows are numbered, whatever the count
}

}  // namespace

namespace {

// Q0 + Q1 x + Q2 x^2 beside a plain long double evaluation, and its overflow.
TEST(Parabola, FittedValue) {
    struct Case {
        double q0, q1, q2, x;
    };
    const Case cases[] = {{1, 2, -1, 3},
                          {0.0135757575757907, 2.70560606060591, -0.901515151515118, 1.5},
                          {-7.25, 0.125, 3e-8, -1e5}};
    for (const Case& c : cases) {
        const long double plain = static_cast<long double>(c.q0) + c.q1 * (long double)c.x +
                                  c.q2 * (long double)c.x * c.x;
        // The tolerance is relative for large values and never below 1e-15: the third case is near
        // -12207, which allows about 1.2e-11.
        EXPECT_NEAR(FittedValue(c.q0, c.q1, c.q2, c.x), static_cast<double>(plain),
                    1e-15 * std::max(1.0L, std::fabs(plain)));
    }
    // Small whole numbers leave nothing to round: 1 + 2 * 3 - 9 = -2 exactly.
    EXPECT_EQ(FittedValue(1, 2, -1, 3), -2.0);
    // 1e300 * 1e10 * 1e10 = 1e320 is beyond a double, and must raise an error instead of returning
    // infinity.
    EXPECT_THROW(FittedValue(0, 0, 1e300, 1e10), EOverflow);
}

}  // namespace
