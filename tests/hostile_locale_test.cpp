// The number texts under a C locale that the program never asked for, whose
// decimal point is neither '.' nor one byte ("٫" in ps_AF.UTF-8). The texts
// follow the program's own separator only, whatever the C library's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/number_text.h"

namespace {

class HostileLocaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* name = std::getenv("EXTREMUM_TEST_LOCALE");
        ASSERT_NE(name, nullptr) << "EXTREMUM_TEST_LOCALE names the locale to test under";
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr)
            << "locale " << name << " is not installed";
        // Proof that the locale is hostile: the C library writes its own decimal point.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        ASSERT_STRNE(buf, "1.5");
        SetDecimalSeparator(u'.');
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(HostileLocaleTest, TextsKeepTheProgramsSeparator) {
    struct Case {
        long double v;
        const char* general;
        const char* fixed84;
        const char* fixed2015;
    };
    // Large and tiny magnitudes take the conversion path outside the exact one.
    const Case cases[] = {
        {1e100L, "1E100", "1E100", "1E100"},
        {1e-15L, "1E-15", "0.0000", "0.000000000000001"},
        {-1.25e-12L, "-1.25E-12", "0.0000", "-0.000000000001250"},
        {1.5e300L, "1.5E300", "1.5E300", "1.5E300"},
        {317.5524000000139L, "317.552400000014", "317.5524", "317.552400000013900"},
        {0.1L, "0.1", "0.1000", "0.100000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(NumberToText(c.v).toStdString(), c.general);
        EXPECT_EQ(NumberToFixedText(c.v, 8, 4).toStdString(), c.fixed84);
        EXPECT_EQ(NumberToFixedText(c.v, 20, 15).toStdString(), c.fixed2015);
        EXPECT_EQ(TextToNumber(NumberToText(c.v)), TextToNumber(QString::fromLatin1(c.general)));
    }
    EXPECT_EQ(TextToNumber(" -2.5E-3 "), -0.0025L);
    EXPECT_EQ(TextToNumber("1E-4000"), 1e-4000L);
}

}  // namespace
