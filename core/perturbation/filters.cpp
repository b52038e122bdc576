/*
 * Steps two first-order recurrences, each from coefficients fixed at construction and its own last
 * input and output, so one object serves one signal and takes its samples in order. The steps work
 * in Ext and round through Store; the gain functions need no filter object and work in long
 * double.
 */
#include "core/perturbation/filters.h"

#include <cmath>

#include "core/extended.h"

HighPassFilter::HighPassFilter(double cutoff, double step) {
    const Ext wt = Ext(cutoff) * step;
    b_ = Store(Ext(2.0) / (Ext(2.0) + wt));
    c_ = Store((Ext(2.0) - wt) / (Ext(2.0) + wt));
}

double HighPassFilter::Step(double input) {
    // Without this a first input of 1.75, set against a stored 0, would put out b * 1.75 = 1.667
    // and take many steps to decay.
    if (!started_) {
        started_ = true;
        input_ = input;
        return output_;
    }
    output_ = Store(Ext(b_) * (Ext(input) - input_) + Ext(c_) * output_);
    // Stored after the output is formed, since the difference above needs the previous input.
    input_ = input;
    return output_;
}

LowPassFilter::LowPassFilter(double cutoff, double step) {
    const Ext wt = Ext(cutoff) * step;
    d_ = Store(wt / (Ext(2.0) + wt));
    c_ = Store((Ext(2.0) - wt) / (Ext(2.0) + wt));
}

double LowPassFilter::Step(double input) {
    output_ = Store(Ext(d_) * (Ext(input) + input_) + Ext(c_) * output_);
    input_ = input;
    return output_;
}

namespace {

// The continuous frequency at which the continuous filter answers as the
// discrete one does at `w`.
long double Warped(double step, double w) {
    return 2.0L / step * std::tan(static_cast<long double>(w) * step / 2.0L);
}

}  // namespace

double HighPassGain(double cutoff, double step, double w) {
    const long double v = Warped(step, w);
    return static_cast<double>(v / std::sqrt(v * v + static_cast<long double>(cutoff) * cutoff));
}

double LowPassGain(double cutoff, double step, double w) {
    const long double v = Warped(step, w);
    return static_cast<double>(cutoff /
                               std::sqrt(v * v + static_cast<long double>(cutoff) * cutoff));
}
