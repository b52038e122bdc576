#include "platform/decimal_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kImageDigits = 18;

// The 18 significant digits of |v| > 0, correctly rounded; returns the exponent X
// such that |v| ~ 0.d1...d18 * 10^X.
int EighteenDigits(long double magnitude, char* out) {
    // "d.ddddddddddddddddde+XXXX": glibc rounds exactly, to nearest, ties to even.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17Le", magnitude);
    out[0] = buf[0];
    std::copy(buf + 2, buf + 2 + (kImageDigits - 1), out + 1);
    return std::atoi(buf + 2 + (kImageDigits - 1) + 1) + 1;
}

}  // namespace

DecimalImage MakeDecimalImage(long double v, int precision, int decimals) {
    DecimalImage img;
    if (v == 0.0L) {
        return img;
    }
    char d[kImageDigits];
    int x = EighteenDigits(std::fabs(v), d);

    long long n = static_cast<long long>(x) + decimals;
    if (n < 0) {
        return img;
    }
    n = std::min<long long>(n, precision);

    int kept = kImageDigits;
    if (n < kImageDigits) {
        kept = static_cast<int>(n);
        if (d[kept] >= '5') {
            // Round the magnitude up; digits that become ten are dropped.
            int i = kept - 1;
            while (i >= 0 && d[i] == '9') {
                --i;
            }
            if (i < 0) {
                d[0] = '1';
                kept = 1;
                ++x;
            } else {
                ++d[i];
                kept = i + 1;
            }
        }
    }
    while (kept > 0 && d[kept - 1] == '0') {
        --kept;
    }
    img.exponent = x;
    if (kept == 0) {
        return img;
    }
    img.negative = v < 0.0L;
    img.count = kept;
    std::copy(d, d + kept, img.digits);
    return img;
}
