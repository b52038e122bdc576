// Checked extended arithmetic: where each fault is raised, and what is not a fault.
#include <gtest/gtest.h>

#include <type_traits>

#include <cfloat>
#include <cmath>

#include "core/extended.h"
#include "tests/test_support.h"

namespace {

TEST(Ext, FaultsRaiseTheirErrors) {
    const Ext zero(0.0), one(1.0), big(LDBL_MAX);
    EXPECT_THROW_MSG(one / zero, EZeroDivide, "Floating point division by zero");
    EXPECT_THROW_MSG(Ext(-12.25) / Ext(-0.0), EZeroDivide, "Floating point division by zero");
    EXPECT_THROW_MSG(zero / zero, EInvalidOp, "Invalid floating point operation");
    EXPECT_THROW_MSG(big * Ext(2.0), EOverflow, "Floating point overflow");
    EXPECT_THROW_MSG(big + big, EOverflow, "Floating point overflow");
    EXPECT_THROW_MSG(-big - big, EOverflow, "Floating point overflow");
    EXPECT_THROW_MSG(one / Ext(1e-4940L), EOverflow, "Floating point overflow");
}

// The error classes: the floating-point faults share their base, and every
// error of the program is a std::exception.
static_assert(std::is_base_of_v<EMathError, EInvalidOp>);
static_assert(std::is_base_of_v<EMathError, EZeroDivide>);
static_assert(std::is_base_of_v<EMathError, EOverflow>);
static_assert(std::is_base_of_v<EMathError, EUnderflow>);
static_assert(std::is_base_of_v<Exception, EMathError>);
static_assert(std::is_base_of_v<Exception, EConvertError>);
static_assert(!std::is_base_of_v<EMathError, EConvertError>);
static_assert(std::is_base_of_v<std::exception, Exception>);

TEST(Ext, StoreOverflowsBeyondTheDoubleRange) {
    // The product is fine in extended; only its rounding to double overflows.
    const Ext product = Ext(1e200) * Ext(1e200);
    EXPECT_EQ(product.Value(), static_cast<long double>(1e200) * static_cast<long double>(1e200));
    EXPECT_THROW_MSG(Store(product), EOverflow, "Floating point overflow");
    EXPECT_THROW_MSG(Store(-product), EOverflow, "Floating point overflow");
    // Just above DBL_MAX but rounding down to it is no overflow.
    EXPECT_EQ(Store(Ext(static_cast<long double>(DBL_MAX) * (1 + 0x1p-60L))), DBL_MAX);
}

TEST(Ext, UnderflowAndDenormalsRaiseNothing) {
    const Ext tiny(DBL_MIN);
    EXPECT_EQ(Store(tiny * Ext(0.5)), DBL_MIN / 2);  // denormal double
    EXPECT_EQ(Store(tiny * tiny), 0.0);              // extended denormal or zero, rounds to 0
    EXPECT_EQ((Ext(0x1p-16382L) / Ext(4.0)).Value(), 0x1p-16384L);
}

TEST(Ext, IntermediatesStayExtended) {
    // 1 + 2^-60 is lost in double but kept in extended until the store.
    const Ext sum = Ext(1.0) + Ext(0x1p-60);
    EXPECT_GT(sum.Value(), 1.0L);
    EXPECT_EQ(Store(sum - Ext(1.0)), 0x1p-60);
    // Rounded twice, first to extended, then to double: 1 + (2^-53 + 2^-105) loses
    // its excess over the tie in extended and then ties to even, where a double
    // addition would round up.
    const double excess = 0x1p-53 + 0x1p-105;
    EXPECT_EQ(1.0 + excess, 1.0 + 0x1p-52);
    EXPECT_EQ(Store(Ext(1.0) + Ext(excess)), 1.0);
}

}  // namespace
