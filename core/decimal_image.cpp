#include "core/decimal_image.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int kImageDigits = 18;

using u128 = unsigned __int128;

constexpr unsigned long long kTenTo17 = 100000000000000000ULL;
constexpr unsigned long long kTenTo18 = 1000000000000000000ULL;

// Writes the 18 digits of n (1e17 <= n < 1e18).
void PutDigits(unsigned long long n, char* out) {
    for (int i = kImageDigits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
}

// Exact path for the usual magnitudes, 1e-10 <= |v| < 2^127: with v = m * 2^e
// (m the 64-bit significand), |v| * 10^k is m * 5^k * 2^(k+e) for k >= 0, or
// (m * 2^e) / 10^-k for k < 0, both exact in 128-bit integers; the quotient is
// then rounded to nearest, ties to even. Returns false outside that range.
bool FastEighteenDigits(long double magnitude, char* out, int* exponent) {
    int e2 = 0;
    const long double frac =
        std::frexp(magnitude, &e2);  // magnitude = frac * 2^e2, frac in [0.5, 1)
    const auto m = static_cast<unsigned long long>(std::ldexp(frac, 64));
    const int e = e2 - 64;
    if ((m >> 63) == 0 || e2 > 127 || magnitude < 1e-10L) {
        return false;
    }
    // X, the number of integer digits, from an estimate that is corrected below.
    int x = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude)))) + 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int k = kImageDigits - x;
        u128 quotient = 0;
        bool roundUp = false;
        if (k >= 0) {
            if (k > 27) {
                return false;
            }
            u128 p = m;
            for (int i = 0; i < k; ++i) {
                p *= 5;
            }
            const int shift = -(k + e);
            if (shift <= 0 || shift >= 128) {
                return false;
            }
            quotient = p >> shift;
            const u128 rest = p & ((u128(1) << shift) - 1);
            const u128 half = u128(1) << (shift - 1);
            roundUp = rest > half || (rest == half && (quotient & 1) != 0);
        } else {
            if (e < 0 || e + 64 > 127) {
                return false;
            }
            const u128 n = u128(m) << e;
            u128 divisor = 1;
            for (int i = 0; i < -k; ++i) {
                divisor *= 10;
            }
            quotient = n / divisor;
            const u128 rest = n % divisor;
            const u128 twice = rest * 2;
            roundUp = twice > divisor || (twice == divisor && (quotient & 1) != 0);
        }
        if (quotient < kTenTo17) {
            --x;  // the estimate was one too high
            continue;
        }
        if (quotient >= kTenTo18) {
            ++x;  // one too low
            continue;
        }
        unsigned long long digits = static_cast<unsigned long long>(quotient) + (roundUp ? 1 : 0);
        if (digits == kTenTo18) {
            digits = kTenTo17;
            ++x;
        }
        PutDigits(digits, out);
        *exponent = x;
        return true;
    }
    return false;
}

// The 18 significant digits of |v| > 0, correctly rounded; returns the exponent X
// such that |v| ~ 0.d1...d18 * 10^X.
int EighteenDigits(long double magnitude, char* out) {
    int x = 0;
    if (FastEighteenDigits(magnitude, out, &x)) {
        return x;
    }
    // "d.ddddddddddddddddde+XXXX", correctly rounded (to nearest, ties to even)
    // and always with '.', whatever the C locale says.
    char buf[48];
    const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf, magnitude,
                                                   std::chars_format::scientific, kImageDigits - 1);
    out[0] = buf[0];
    std::copy(buf + 2, buf + 2 + (kImageDigits - 1), out + 1);
    const char* exponentText = buf + 2 + (kImageDigits - 1) + 1;  // after the 'e'
    if (*exponentText == '+') {
        ++exponentText;
    }
    int exponent = 0;
    std::from_chars(exponentText, end.ptr, exponent);
    return exponent + 1;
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
