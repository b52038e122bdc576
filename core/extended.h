// Checked extended arithmetic.
//
// Ext holds an x87 extended value (64-bit significand, round to nearest). Each
// operation checks its result the way the floating-point unit's traps would:
//   - a nonzero number divided by zero raises EZeroDivide;
//   - 0/0 raises EInvalidOp;
//   - a result beyond the extended range raises EOverflow.
// Underflow and denormals raise nothing. Store() rounds to double and raises
// EOverflow when the value lies beyond the double range, so no infinity or
// not-a-number ever reaches a stored double.
//
// Formulas read as written and are evaluated in that order, e.g.
//   double u = Store(Ext(-1.0) * x * x + Ext(2.0) * x + 1.0);
#pragma once

#include <cmath>
#include <limits>

#include "core/errors.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the program needs x87 extended precision (64-bit significand)");

class Ext {
  public:
    constexpr Ext() = default;
    constexpr Ext(double v) : v_(v) {}  // NOLINT(google-explicit-constructor): widening is exact
    constexpr Ext(long double v) : v_(v) {}  // NOLINT(google-explicit-constructor)

    constexpr long double Value() const { return v_; }

    friend Ext operator+(Ext a, Ext b) { return Checked(a.v_ + b.v_); }
    friend Ext operator-(Ext a, Ext b) { return Checked(a.v_ - b.v_); }
    friend Ext operator*(Ext a, Ext b) { return Checked(a.v_ * b.v_); }
    friend Ext operator/(Ext a, Ext b) {
        if (b.v_ == 0.0L) {
            if (a.v_ == 0.0L || std::isnan(a.v_)) {
                throw EInvalidOp();
            }
            throw EZeroDivide();
        }
        return Checked(a.v_ / b.v_);
    }
    friend Ext operator-(Ext a) { return Ext(-a.v_); }

    friend bool operator==(Ext a, Ext b) { return a.v_ == b.v_; }
    friend bool operator<(Ext a, Ext b) { return a.v_ < b.v_; }
    friend bool operator<=(Ext a, Ext b) { return a.v_ <= b.v_; }
    friend bool operator>(Ext a, Ext b) { return a.v_ > b.v_; }
    friend bool operator>=(Ext a, Ext b) { return a.v_ >= b.v_; }

  private:
    static Ext Checked(long double r) {
        if (std::isnan(r)) {
            throw EInvalidOp();
        }
        if (std::isinf(r)) {
            throw EOverflow();
        }
        return Ext(r);
    }

    long double v_ = 0.0L;
};

// Rounds to double (to nearest); EOverflow when the result would not be finite.
inline double Store(Ext e) {
    const double d = static_cast<double>(e.Value());
    if (std::isnan(d)) {
        throw EInvalidOp();
    }
    if (std::isinf(d)) {
        throw EOverflow();
    }
    return d;
}
