// The noise generator: its test vector, and that it is what it claims to be.
#include <gtest/gtest.h>

#include <cmath>

#include "core/noise.h"

namespace {

// The first ten ε of seed 1, as the README and the generator's comment give them.
TEST(NoiseSource, SeedOneTestVector) {
    const double expected[] = {0.79042582702822983, -0.30598188377916813, 0.19178962358273566,
                               -1.0649232065770775, 1.4345417630393058,   1.7670966906007379,
                               0.61551346047781408, 1.2925457716919482,   -0.73445533658377826,
                               -0.15709626185707748};
    NoiseSource noise(1);
    for (double e : expected) {
        EXPECT_EQ(noise.NextEpsilon(), e);
    }
}

// Every ε is a multiple of 2^-32 within [-6, 6); the seed decides the stream;
// the mean and variance of many are near 0 and 1 (Irwin-Hall of twelve).
TEST(NoiseSource, StreamsByTheSeedWithUnitVariance) {
    NoiseSource a(1), b(1), c(2);
    double sum = 0.0, squares = 0.0;
    bool differs = false;
    constexpr int kCount = 200000;
    for (int i = 0; i < kCount; ++i) {
        const double e = a.NextEpsilon();
        ASSERT_EQ(e, b.NextEpsilon());
        differs = differs || e != c.NextEpsilon();
        ASSERT_GE(e, -6.0);
        ASSERT_LT(e, 6.0);
        ASSERT_EQ(std::ldexp(e, 32), std::trunc(std::ldexp(e, 32)));
        sum += e;
        squares += e * e;
    }
    EXPECT_TRUE(differs);
    const double mean = sum / kCount;
    EXPECT_NEAR(mean, 0.0, 0.01);
    EXPECT_NEAR(squares / kCount - mean * mean, 1.0, 0.02);
}

}  // namespace
