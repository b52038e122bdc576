// Number text: the exact texts written, the grammar read, and round trips
// against independent conversions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include <QLocale>

#include "core/decimal_image.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "tests/test_support.h"

namespace {

struct SeparatorGuard {
    explicit SeparatorGuard(QChar s) : saved(DecimalSeparator()) { SetDecimalSeparator(s); }
    ~SeparatorGuard() { SetDecimalSeparator(saved); }
    QChar saved;
};

struct TextCase {
    long double value;
    const char* text;
};

TEST(NumberToText, GeneralTexts) {
    SeparatorGuard dot(u'.');
    const TextCase cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},  // no sign on either zero
        {1.0L, "1"},
        {-1.0L, "-1"},
        {100.0L, "100"},  // integer digits padded with zeros
        {3.5L, "3.5"},
        {12.25L, "12.25"},
        {0.1, "0.1"},  // the double nearest 0.1
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.001, "0.001"},
        {0.0001, "0.0001"},  // last exponent before the scientific form
        {0.00012345, "0.00012345"},
        {0.00001, "1E-5"},
        {1.2345e-5, "1.2345E-5"},
        {-2.5e-7, "-2.5E-7"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {999999999999999.9, "1E15"},  // carry past 15 digits moves on
        {1e100, "1E100"},
        {DBL_MAX, "1.79769313486232E308"},
        {3.4999999999999996, "3.5"},
        {0.30000000000000004, "0.3"},
        {2.3000000000000003, "2.3"},
        {-0.5599999999999987, "-0.559999999999999"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},  // smallest denormal
        {LDBL_MAX, "1.18973149535723E4932"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToText(c.value).toStdString(), c.text) << double(c.value);
    }
}

TEST(NumberToText, ExtendedProductIsRoundedOnce) {
    // x*x handed over at extended precision: 3.4999999999999996^2 still reads "12.25".
    const long double x = 3.4999999999999996;
    EXPECT_EQ(NumberToText(x * x), "12.25");
}

TEST(NumberToText, NonFinite) {
    EXPECT_EQ(NumberToText(INFINITY), "INF");
    EXPECT_EQ(NumberToText(-INFINITY), "-INF");
    EXPECT_EQ(NumberToText(-NAN), "NAN");
    EXPECT_EQ(NumberToFixedText(-INFINITY, 8, 4), "-INF");
}

struct FixedCase {
    long double value;
    int precision;
    int decimals;
    const char* text;
};

TEST(NumberToFixedText, Texts) {
    SeparatorGuard dot(u'.');
    const FixedCase cases[] = {
        // The check table's form: precision 8, 4 decimals.
        {0.0L, 8, 4, "0.0000"},
        {-0.0L, 8, 4, "0.0000"},
        {1.0L, 8, 4, "1.0000"},
        {-1.0L, 8, 4, "-1.0000"},
        {0.99995, 8, 4, "1.0000"},  // carry into the integer part
        {0.99994999, 8, 4, "0.9999"},
        {1 - 2.1e-14, 8, 4, "1.0000"},
        {1.4e-14, 8, 4, "0.0000"},
        {-1.1e-13, 8, 4, "0.0000"},  // a residue rounds to zero without sign
        {-0.00004, 8, 4, "0.0000"},
        {-0.00005, 8, 4, "-0.0001"},  // half away from zero on the 18-digit image
        {0.00049999999999, 8, 4, "0.0005"},
        {12345.678912, 8, 4, "12345.6790"},  // 8 significant digits, zero fill
        {12345678.0, 8, 4, "12345678.0000"},
        {123456789.0, 8, 4, "1.2345679E8"},  // X > P: the scientific form
        {99999999.5, 8, 4, "1E8"},
        {2.220446049250313e-16, 8, 4, "0.0000"},
        // The determinant's form: precision 20 (acts as 18), 15 decimals.
        {0.0L, 20, 15, "0.000000000000000"},
        {1.0L, 20, 15, "1.000000000000000"},
        {0.1, 20, 15, "0.100000000000000"},
        {12.3, 20, 15, "12.300000000000001"},
        {1234.5, 20, 15, "1234.500000000000000"},
        {4.9e-16, 20, 15, "0.000000000000000"},
        {5.1e-16, 20, 15, "0.000000000000001"},
        {-5.1e-16, 20, 15, "-0.000000000000001"},
        {1e17, 20, 15, "100000000000000000.000000000000000"},
        {1e18, 20, 15, "1E18"},
        {1.5e18, 20, 15, "1.5E18"},
        // Precision clamps to 2..18; no decimals means no separator.
        {1234.5, 1, 0, "1.2E3"},
        {2.5, 8, 0, "3"},
        {0.5, 8, 0, "1"},
        {0.4, 8, 0, "0"},
        {0.001234, 8, 25, "0.001234000000000000"},   // at most 18 decimals
        {-3.3e-19, 18, 21, "0.000000000000000000"},  // rounded where it is cut: no sign
        {-6e-19, 18, 21, "-0.000000000000000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToFixedText(c.value, c.precision, c.decimals).toStdString(), c.text)
            << double(c.value) << " P=" << c.precision << " D=" << c.decimals;
    }
}

TEST(NumberText, CommaSeparator) {
    SeparatorGuard comma(u',');
    EXPECT_EQ(NumberToText(3.5L), "3,5");
    EXPECT_EQ(NumberToText(1.2345e-5), "1,2345E-5");
    EXPECT_EQ(NumberToFixedText(-0.00005, 8, 4), "-0,0001");
    EXPECT_EQ(TextToNumber("3,5"), 3.5L);
    EXPECT_THROW_MSG(TextToNumber("3.5"), EConvertError,
                     "'3.5' is not a valid floating point value");
}

struct ReadCase {
    const char* text;
    long double value;
};

TEST(TextToNumber, AcceptedTexts) {
    SeparatorGuard dot(u'.');
    const ReadCase cases[] = {
        {"3.5", 3.5L},
        {" 3.5 ", 3.5L},
        {"+3.5", 3.5L},
        {"-.5", -0.5L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {".", 0.0L},
        {"1E", 1.0L},
        {"1E+", 1.0L},
        {"1e-5", 1e-5L},
        {"0.1", 0.1L},  // nearest extended, not the double 0.1
        {"12.25", 12.25L},
        {"1E4931", 1e4931L},
        {"0.000001E-4960", 0.0L},    // underflow is no error
        {"0.5E-4950", 0x1p-16445L},  // rounds to the smallest denormal
        {"00000000000000000000001", 1.0L},
        {"1E0499", 1e499L},  // leading zero in the exponent
    };
    for (const auto& c : cases) {
        long double v = TextToNumber(c.text);
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_TRUE(std::signbit(TextToNumber("-0")));
    EXPECT_EQ(double(TextToNumber("1E500")), INFINITY);  // accepted; the store overflows
}

TEST(TextToNumber, RejectedTextsNameTheText) {
    SeparatorGuard dot(u'.');
    const char* cases[] = {"",    " ",     "+",       "E5",   "1,5",    "1 5",
                           "INF", "1.2.3", "1E5000",  "0x10", "\t1",    "1\t",
                           "--1", "1E+-2", "1E99999", "nan",  "1E4933", "１"};
    for (const char* text : cases) {
        const QString q = QString::fromUtf8(text);
        EXPECT_THROW_MSG(TextToNumber(q), EConvertError,
                         "'" + q.toStdString() + "' is not a valid floating point value");
    }
}

// Independent oracle for texts of at most 19 mantissa digits and powers of ten
// within 10^27: the integer times (or divided by) the exact power of ten, rounded once.
TEST(TextToNumber, RandomTextsMatchOneRoundingOfTheDecimal) {
    SeparatorGuard dot(u'.');
    std::mt19937_64 rng(20261215);
    for (int i = 0; i < 20000; ++i) {
        const int digitCount = 1 + int(rng() % 19);
        unsigned long long m = 0;
        std::string mant;
        for (int k = 0; k < digitCount; ++k) {
            int d = int(rng() % 10);
            mant += char('0' + d);
            m = m * 10 + d;
        }
        const int fraction = int(rng() % (digitCount + 1));
        const int exponent = int(rng() % 21) - 10;
        const int power = exponent - fraction;
        if (power < -27 || power > 27) {
            continue;
        }
        std::string text = mant.substr(0, digitCount - fraction) + "." +
                           mant.substr(digitCount - fraction) + "E" + std::to_string(exponent);
        long double p10 = 1.0L;
        for (int k = 0; k < std::abs(power); ++k) {
            p10 *= 10.0L;  // exact up to 10^27
        }
        const long double expected =
            power >= 0 ? static_cast<long double>(m) * p10 : static_cast<long double>(m) / p10;
        ASSERT_EQ(TextToNumber(QString::fromStdString(text)), expected) << text;
    }
}

// The double read back from a cell is the double nearest to the 15-digit decimal
// the cell shows. The oracle rounds the double directly to 15 digits with printf
// and reads that back with strtod; the two may differ only where the value lies
// within a hair of a 15-digit tie, which the 18-digit image rounds up.
TEST(NumberToText, RandomDoublesRoundTripThroughFifteenDigits) {
    SeparatorGuard dot(u'.');
    std::mt19937_64 rng(42);
    int nearTies = 0;
    for (int i = 0; i < 200000; ++i) {
        double d;
        const unsigned long long bits = rng();
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) {
            continue;
        }
        char direct[40];
        std::snprintf(direct, sizeof direct, "%.14e", d);
        const double oracle = std::strtod(direct, nullptr);
        const QString text = NumberToText(d);
        const double viaText = std::strtod(text.toStdString().c_str(), nullptr);
        if (viaText != oracle) {
            char wide[64];
            std::snprintf(wide, sizeof wide, "%.17e", std::fabs(d));
            // digits 16..18 of the 18-digit image must read "500" for a legitimate difference
            ASSERT_EQ(std::string(wide + 16, 3), "500") << wide << " -> " << text.toStdString();
            ++nearTies;
            continue;
        }
        // Reading back goes to extended first, then to double.
        const long double ext = TextToNumber(text);
        ASSERT_EQ(ext, std::strtold(text.toStdString().c_str(), nullptr)) << text.toStdString();
    }
    EXPECT_LT(nearTies, 1000);  // about one double in two thousand
}

}  // namespace

namespace {

// The 18-digit image against glibc's correctly rounded printf, over random
// 80-bit values of every magnitude and over exact ties at the 18th digit.
TEST(DecimalImage, EighteenDigitsMatchPrintf) {
    auto check = [](long double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
        std::string expected = std::string(1, buf[0]) + std::string(buf + 2, 17);
        while (!expected.empty() && expected.back() == '0') {
            expected.pop_back();
        }
        const int exponent = std::atoi(buf + 20) + 1;
        const DecimalImage img = MakeDecimalImage(v, 18, kAnyDecimals);
        ASSERT_EQ(std::string(img.digits, img.count), expected) << buf;
        ASSERT_EQ(img.exponent, exponent) << buf;
        ASSERT_EQ(img.negative, v < 0) << buf;
    };
    std::mt19937_64 rng(99);
    for (int i = 0; i < 200000; ++i) {
        // Significand with its top bit set, exponents spanning the fast range and beyond.
        const unsigned long long m = rng() | (1ULL << 63);
        const int e = int(rng() % 400) - 250;
        check((i % 2 ? -1 : 1) * std::ldexp(static_cast<long double>(m), e - 64));
    }
    for (unsigned long long n = 1000000000000000005ULL; n < 1000000000000000500ULL; n += 10) {
        check(static_cast<long double>(n));  // 19-digit integers ending in 5: ties
    }
    const long double edges[] = {1e-10L,        9.99999999999999999e-11L,
                                 1e18L,         999999999999999999.5L,
                                 0x1p127L,      0x1p127L * (1 - 0x1p-64L),
                                 LDBL_MAX,      LDBL_MIN,
                                 LDBL_TRUE_MIN, 0.1L,
                                 1.0L,          5e-324L};
    for (long double v : edges) {
        check(v);
    }
}

}  // namespace

namespace {

// "#,##0.###" of the charts, under two formats.
TEST(GroupedText, Forms) {
    const NumberFormat point;
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {1.75, "1.75"},
        {-0.5599999999999987, "-0.56"},
        {1234567.0, "1,234,567"},
        {0.0004, "0"},
        {0.0005, "0.001"},
        {-1234.5678, "-1,234.568"},
        {100.0, "100"},
        {999.9996, "1,000"},
    };
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(GroupedText(v, point).toStdString(), text) << v;
    }
    EXPECT_EQ(GroupedText(-1234.5678, NumberFormat{u',', u' '}), "-1 234,568");
    EXPECT_EQ(GroupedText(1234.5, NumberFormat{u',', u'.'}), "1.234,5");
}

// The shortest round-trip text, in exponent form from 2^53 on.
TEST(ShortestText, RoundTripsAndKeepsLargeNumbersOutOfIntegerForm) {
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {17.0, "17"},
        {9007199254740991.0, "9007199254740991"},
        {9007199254740992.0, "9.007199254740992e+15"},
        {54688157737183056.0, "5.468815773718306e+16"},
        {-1e300, "-1e+300"},
        {5e-324, "5e-324"},
    };
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(ShortestText(v).toStdString(), text) << v;
        EXPECT_EQ(std::strtod(ShortestText(v).toLatin1().constData(), nullptr), v);
    }
}

// Texts in an explicit format ignore the user's format.
TEST(NumberFormat, ExplicitFormatsIgnoreTheUsersFormat) {
    SeparatorGuard comma(u',');
    const NumberFormat point;
    EXPECT_EQ(NumberToText(3.5L, point), "3.5");
    EXPECT_EQ(NumberToFixedText(0.99995L, 8, 4, point), "1.0000");
    EXPECT_EQ(TextToNumber("3.5", point), 3.5L);
    EXPECT_EQ(NumberToText(3.5L), "3,5");
    EXPECT_EQ(NumberFormat::FromLocale(QLocale(QLocale::German)), (NumberFormat{u',', u'.'}));
    EXPECT_EQ(NumberFormat::FromLocale(QLocale::c()), point);
}

}  // namespace
