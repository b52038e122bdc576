// The decimal digit image of a finite extended value, the common ground of the
// program's number texts:
//   |v| = 0.d1d2d3... * 10^exponent, d1 != 0, at most 18 digits, no trailing zeros.
// The value is first taken to 18 significant digits (correctly rounded, ties to
// even), then cut to min(precision, exponent + decimals) digits, rounding half
// away from zero on those 18 digits. Example: 0.00005 at 4 decimals gives the
// digit "1" with exponent -3; -0.00004 at 4 decimals gives no digits and no sign.
#pragma once

#include <climits>

struct DecimalImage {
    int exponent = 0;
    bool negative = false;
    int count = 0;         // number of digits used in `digits`
    char digits[18] = {};  // ASCII '0'..'9', d1 first
};

// Unlimited decimals, as the general text uses.
inline constexpr int kAnyDecimals = INT_MAX / 2;

// v must be finite.
DecimalImage MakeDecimalImage(long double v, int precision, int decimals);
