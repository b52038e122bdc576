// The first-order filters of the perturbation method, discretised by the
// bilinear (Tustin) transform s = (2/tau) (1 - 1/z) / (1 + 1/z), without
// prewarping, so that every positive cutoff and time step gives a stable filter:
//
//   high-pass  H(s) = s / (s + w):   y_k = b (u_k - u_{k-1}) + c y_{k-1}
//   low-pass   H(s) = w / (s + w):   y_k = d (u_k + u_{k-1}) + c y_{k-1}
//   with b = 2 / (2 + w tau), d = w tau / (2 + w tau), c = (2 - w tau) / (2 + w tau).
//
// The digital filter at the frequency W answers as the continuous one at
// (2/tau) tan(W tau / 2): its gain is 1/sqrt(2) at the cutoff w up to that
// warp, tan(x)/x = 1 + x^2/3 + ... with x = w tau / 2 (0.08 % for the default
// high-pass, w tau = 0.1). A constant input leaves the high-pass filter
// decaying as c^k toward 0 and the low-pass filter settling on it.
//
// Every step is the program's checked arithmetic (core/extended.h): an input
// beyond the double range raises EOverflow rather than storing an infinity.
//
//   HighPassFilter f(0.2, 0.5);   // cutoff 0.2 rad per unit of time, tau 0.5
//   f.Step(1.75) -> 0             // at rest on its first input
//   f.Step(1.85) -> 0.0952380952380952 (= b * 0.1)
#pragma once

class HighPassFilter {
  public:
    HighPassFilter(double cutoff, double step);
    // The output for the next input. The first input is taken as the input the
    // filter has always had: its output is 0.
    double Step(double input);

  private:
    double b_;
    double c_;
    bool started_ = false;
    double input_ = 0.0;
    double output_ = 0.0;
};

class LowPassFilter {
  public:
    LowPassFilter(double cutoff, double step);
    // The output for the next input; the filter starts at rest at 0.
    double Step(double input);

  private:
    double d_;
    double c_;
    double input_ = 0.0;
    double output_ = 0.0;
};

// The gain of the discrete filters at the frequency `w`, worked out from the
// warp above: the continuous filter's gain at (2/tau) tan(w tau / 2), for
// w tau below pi.
double HighPassGain(double cutoff, double step, double w);
double LowPassGain(double cutoff, double step, double w);
