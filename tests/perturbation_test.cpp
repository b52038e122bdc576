// The perturbation method on the core alone: its filters against their
// transfer functions, its first samples against the formulas worked by hand,
// and whole runs against averaging theory (convergence rate and the tracking
// error under a drift), the sign of the extremum sought, an unstable gain,
// the noise it shares with the fit method and a stop.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/errors.h"
#include "core/noise.h"
#include "core/perturbation/filters.h"
#include "core/perturbation/perturbation_run.h"
#include "core/perturbation/theory.h"
#include "core/plant.h"

namespace {

// The frequency near `w` whose period is a whole number of steps.
double WholeStepsFrequency(double w, double step) {
    const long perPeriod = std::lround(2 * std::numbers::pi / (w * step));
    return 2 * std::numbers::pi / (static_cast<double>(perPeriod) * step);
}

// The amplitude of the steady response of `filter` to sin(w t_k), w its
// cutoff, measured by projecting its output on sin and cos over whole periods
// (w is a WholeStepsFrequency()), after the start's transient (e^(-w t)) has
// died down below 1e-12.
template <typename Filter>
double MeasuredGain(Filter filter, double w, double step) {
    const int perPeriod = static_cast<int>(std::lround(2 * std::numbers::pi / (w * step)));
    const int settle = static_cast<int>(std::ceil(28.0 / (w * step)));  // e^-28 < 1e-12
    const int skip = (settle / perPeriod + 1) * perPeriod;
    const int periods = 4;
    double s = 0.0;
    double c = 0.0;
    for (int k = 0; k < skip + periods * perPeriod; ++k) {
        const double y = filter.Step(std::sin(w * k * step));
        if (k >= skip) {
            s += y * std::sin(w * k * step);
            c += y * std::cos(w * k * step);
        }
    }
    const double n = periods * perPeriod / 2.0;
    return std::hypot(s / n, c / n);
}

// Each filter's gain at its cutoff is 1/sqrt(2). The bilinear transform
// without prewarping answers at w as the continuous filter at
// (2/tau) tan(w tau/2), so the gain at the cutoff is that of the continuous
// filter at r = tan(x)/x times the cutoff, x = w tau/2: r/sqrt(1+r^2) for
// the high-pass filter, 1/sqrt(1+r^2) for the low-pass one, each within
// about x^2/6 of 1/sqrt(2) relatively. The rows keep w tau at most 0.2, so
// x^2/6 <= 0.0017: a tolerance of 0.002 covers the warp, and nothing wider.
TEST(PerturbationFilterTest, GainAtTheCutoffIsOneOverRootTwo) {
    struct Case {
        double cutoff;
        double step;
    };
    const Case cases[] = {
        {0.2, 0.5},    // the default high-pass filter
        {1.0, 0.05},   // many samples per period
        {0.05, 0.25},  // a slow filter: a long settling
        {10.0, 0.02},  // w tau = 0.2, the warp's largest here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cutoff " << c.cutoff << " step " << c.step);
        const double w = WholeStepsFrequency(c.cutoff, c.step);
        const double high = MeasuredGain(HighPassFilter(w, c.step), w, c.step);
        const double low = MeasuredGain(LowPassFilter(w, c.step), w, c.step);
        EXPECT_NEAR(high, std::numbers::sqrt2 / 2, 0.002 * std::numbers::sqrt2 / 2);
        EXPECT_NEAR(low, std::numbers::sqrt2 / 2, 0.002 * std::numbers::sqrt2 / 2);
        // And the measurement agrees with the warp's closed form to the
        // rounding of a few thousand steps: the filters are the transform's.
        EXPECT_NEAR(high, HighPassGain(w, c.step, w), 1e-9);
        EXPECT_NEAR(low, LowPassGain(w, c.step, w), 1e-9);
        // Off the cutoff, at a frequency 1.5 times it, the same closed form.
        const double off = WholeStepsFrequency(1.5 * w, c.step);
        EXPECT_NEAR(MeasuredGain(HighPassFilter(w, c.step), off, c.step),
                    HighPassGain(w, c.step, off), 1e-9);
    }
}

// Well above its cutoff the high-pass filter passes a sine whole, and a
// constant goes: the output of a step decays as c^k toward 0. The low-pass
// filter settles on the constant.
TEST(PerturbationFilterTest, HighPassRemovesAConstantLowPassKeepsIt) {
    HighPassFilter high(0.2, 0.5);
    LowPassFilter low(0.2, 0.5);
    EXPECT_EQ(high.Step(1.75), 0.0);  // at rest on its first input
    double y = high.Step(2.75);       // a step of 1
    EXPECT_DOUBLE_EQ(y, 2.0 / 2.1);
    double l = 0.0;
    for (int k = 0; k < 400; ++k) {
        y = high.Step(2.75);
        l = low.Step(2.75);
    }
    EXPECT_LT(std::fabs(y), 1e-15);
    EXPECT_NEAR(l, 2.75, 1e-14);
    EXPECT_GT(HighPassGain(0.2, 0.05, 5.0), 0.999);
}

// The first samples of a run without lag or noise, from the formulas:
// x = x^ + a sin(w t); q = u(x); eta by the high-pass filter's recursion;
// xi = eta sin(w t - phi), then the low-pass filter's; x^ += k tau xi.
TEST(PerturbationRunTest, FirstSamplesAsWorkedByHand) {
    for (const double lowpass : {0.0, 0.3}) {
        SCOPED_TRACE(testing::Message() << "lowpass " << lowpass);
        RunSettings s;
        s.plant.lag = false;
        s.timeLimit = 1.0;  // t = 0, 0.5, 1: three samples
        s.perturbation.phase = 0.25;
        s.perturbation.lowpass = lowpass;
        const PerturbationSettings& p = s.perturbation;
        PerturbationSink none;
        const PerturbationRecord r = RunPerturbation(s, none);
        ASSERT_EQ(r.samples.size(), 3u);
        EXPECT_FALSE(r.error);

        const double tau = 0.5;
        const double b = 2 / (2 + p.highpass * tau);
        const double c = (2 - p.highpass * tau) / (2 + p.highpass * tau);
        const double d = lowpass * tau / (2 + lowpass * tau);
        const double cl = (2 - lowpass * tau) / (2 + lowpass * tau);
        double xHat = 0.5;
        double qPrev = 0.0;
        double eta = 0.0;
        double xiRaw = 0.0;
        double xi = 0.0;
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const double t = k * tau;
            const double x = xHat + p.amplitude * std::sin(p.frequency * t);
            const double q = -x * x + 2 * x + 1;
            eta = k == 0 ? 0.0 : b * (q - qPrev) + c * eta;
            const double demodulated = eta * std::sin(p.frequency * t - p.phase);
            xi = lowpass == 0.0 ? demodulated : d * (demodulated + xiRaw) + cl * xi;
            xiRaw = demodulated;
            const PerturbationSample& got = r.samples[static_cast<size_t>(k)];
            EXPECT_EQ(got.k, k);
            EXPECT_EQ(got.t, t);
            EXPECT_DOUBLE_EQ(got.xHat, xHat);
            EXPECT_DOUBLE_EQ(got.x, x);
            EXPECT_DOUBLE_EQ(got.q, q);
            EXPECT_NEAR(got.eta, eta, 1e-15);
            EXPECT_NEAR(got.xi, xi, 1e-15);
            ASSERT_TRUE(got.xOpt.has_value());
            EXPECT_EQ(*got.xOpt, 1.0);
            xHat = xHat + p.gain * tau * xi;
            qPrev = q;
        }
        // The samples move: the hand's sample 1 is no zero.
        EXPECT_NE(r.samples[1].eta, 0.0);
    }
}

// A static map u = A (x - x_opt)^2 + 1 with its top (or bottom) at 1 + v t,
// no lag, no noise.
RunSettings StaticMap(double a, double w, double k, double curvature, double v, double step,
                      double timeLimit) {
    RunSettings s;
    s.plant.lag = false;
    s.plant.a = curvature;
    s.plant.b = -2 * curvature;  // x_opt = 1 at t = 0
    s.plant.c = curvature + 1;
    s.plant.drift = v;
    s.timePerSample = step;
    s.timeLimit = timeLimit;
    s.startX = 2.0;  // one away from the top
    s.perturbation.amplitude = a;
    s.perturbation.frequency = w;
    s.perturbation.gain = k;
    s.perturbation.highpass = w / 10;
    s.perturbation.phase = 0.0;
    s.perturbation.seek = curvature < 0 ? Extremum::Max : Extremum::Min;
    return s;
}

// Averaging theory: with omega_h well below omega and lambda = k a |A| well
// below omega_h, x^ - x_opt decays as e^(-lambda t), and under a drift v it
// settles at -v/lambda.
//
// The tolerance. The averaged rate is lambda times the high-pass filter's
// gain at omega times the cosine of its phase lead there (phi = 0 does not
// take it back): |H| cos(theta) = omega^2 / (omega^2 + omega_h^2) = 1/1.01
// with omega_h = omega/10, 1 % below lambda. The bilinear warp changes that by
// less than (omega tau)^2/12 = 0.1 % (omega tau <= 0.1 here), the integrator's
// Euler step by lambda tau/2 < 0.02 %, and the ripple at 2 omega that the
// averaging leaves (relative size lambda/(2 omega) < 0.5 %) mostly cancels
// over the many periods fitted. So the measured rate lies within 1.5 % of
// the filter-corrected rate and within 3 % of lambda itself; a lost factor 2,
// a wrong sign or phase would be far outside.
TEST(PerturbationRunTest, ConvergenceRateAndDriftErrorFollowAveragingTheory) {
    struct Case {
        double a, w, k, curvature, v, step;
    };
    const Case cases[] = {
        {0.1, 1.0, 0.1, -1.0, 0.0, 0.05},     // lambda 0.01, the default plant's shape
        {0.2, 2.0, 0.1, -2.0, 0.0, 0.05},     // lambda 0.04
        {0.05, 4.0, 0.4, -3.0, 0.0, 0.025},   // lambda 0.06, a faster search signal
        {0.1, 1.0, 0.1, 1.0, 0.0, 0.05},      // a minimum, sought as one
        {0.1, 1.0, 0.1, -1.0, 0.001, 0.05},   // a drift: error -0.1
        {0.2, 2.0, 0.1, -2.0, -0.002, 0.05},  // a drift the other way: error +0.05
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " w " << c.w << " k " << c.k << " A "
                                        << c.curvature << " v " << c.v);
        const double lambda = c.k * c.a * std::fabs(c.curvature);
        const double wh = c.w / 10;
        const double corrected = lambda * c.w * c.w / (c.w * c.w + wh * wh);
        if (c.v == 0.0) {
            // ln|x^ - x_opt| against t, fitted by least squares from when the
            // high-pass filter's start has died down (e^-5) over three time
            // constants 1/lambda.
            const double from = 5 / wh;
            const double to = from + 3 / lambda;
            PerturbationSink none;
            const PerturbationRecord r =
                RunPerturbation(StaticMap(c.a, c.w, c.k, c.curvature, 0.0, c.step, to), none);
            ASSERT_FALSE(r.error);
            double n = 0, st = 0, sy = 0, stt = 0, sty = 0;
            for (const PerturbationSample& s : r.samples) {
                if (s.t < from) {
                    continue;
                }
                const double y = std::log(std::fabs(s.xHat - *s.xOpt));
                n += 1;
                st += s.t;
                sy += y;
                stt += s.t * s.t;
                sty += s.t * y;
            }
            const double rate = -(n * sty - st * sy) / (n * stt - st * st);
            EXPECT_NEAR(rate, corrected, 0.015 * corrected);
            EXPECT_NEAR(rate, lambda, 0.03 * lambda);
        } else {
            // The mean of x^ - x_opt over the last ten whole periods, once
            // the start has died down (e^-10).
            const double period = 2 * std::numbers::pi / c.w;
            const double to = 10 / lambda + 10 * period;
            PerturbationSink none;
            const PerturbationRecord r =
                RunPerturbation(StaticMap(c.a, c.w, c.k, c.curvature, c.v, c.step, to), none);
            ASSERT_FALSE(r.error);
            const double from = r.samples.back().t - 10 * period;
            double sum = 0;
            int n = 0;
            for (const PerturbationSample& s : r.samples) {
                if (s.t > from) {
                    sum += s.xHat - *s.xOpt;
                    ++n;
                }
            }
            const double error = sum / n;
            EXPECT_NEAR(error, -c.v / corrected, 0.015 * std::fabs(c.v / corrected));
            EXPECT_NEAR(error, -c.v / lambda, 0.03 * std::fabs(c.v / lambda));
        }
    }
}

// The sign of the extremum sought: on a bowl, seeking the minimum converges
// and seeking the maximum runs away from it; on the default hill, the reverse.
TEST(PerturbationRunTest, TheExtremumSoughtSetsTheIntegratorsSign) {
    for (const double curvature : {1.0, -1.0}) {
        for (const Extremum seek : {Extremum::Min, Extremum::Max}) {
            SCOPED_TRACE(testing::Message() << "A " << curvature << " seek "
                                            << (seek == Extremum::Max ? "max" : "min"));
            RunSettings s = StaticMap(0.1, 1.0, 0.5, curvature, 0.0, 0.1, 200.0);
            s.startX = 1.5;
            s.perturbation.seek = seek;
            PerturbationSink none;
            const PerturbationRecord r = RunPerturbation(s, none);
            const double error = std::fabs(r.samples.back().xHat - 1.0);
            const bool matches = (curvature > 0) == (seek == Extremum::Min);
            if (matches) {
                ASSERT_FALSE(r.error);
                EXPECT_LT(error, 0.01);
            } else if (r.error) {  // ran away until x^2 overflowed
                EXPECT_EQ(r.ending, "Floating point overflow");
                EXPECT_GT(error, 1e100);
            } else {
                EXPECT_GT(error, 2.0);
            }
        }
    }
}

// The default settings on the default plant (the lag delays q by two
// samples, the phase takes that back): x^ climbs from 0.5 to the top at 1.
TEST(PerturbationRunTest, DefaultsConvergeOnTheDefaultPlant) {
    RunSettings s;
    s.timeLimit = 100.0;
    PerturbationSink none;
    const PerturbationRecord r = RunPerturbation(s, none);
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.samples.size(), 201u);
    EXPECT_LT(std::fabs(r.samples.back().xHat - 1.0), 0.01);
    // Halfway the estimate is still on its way: the convergence is visible.
    EXPECT_GT(std::fabs(r.samples[60].xHat - 1.0), 0.05);
}

// A gain far too large is accepted; the run ends by the checked arithmetic's
// overflow, after a few samples, with the record whole up to it.
TEST(PerturbationRunTest, AnUnstableGainEndsInTheCheckedError) {
    RunSettings s;
    s.timeLimit = 10000.0;  // 20001 samples, were it to run on
    s.perturbation.gain = 1e6;
    PerturbationSink none;
    const PerturbationRecord r = RunPerturbation(s, none);
    ASSERT_TRUE(r.error);
    EXPECT_THROW(std::rethrow_exception(r.error), EOverflow);
    EXPECT_EQ(r.ending, "Floating point overflow");
    EXPECT_LT(r.samples.size(), 100u);
    EXPECT_FALSE(r.stopped);
    // An oscillating gain just above stability runs to its time limit instead.
    s.perturbation.gain = 20.0;
    s.timeLimit = 200.0;
    const PerturbationRecord limited = RunPerturbation(s, none);
    if (!limited.error) {
        EXPECT_EQ(limited.samples.size(), 401u);
    } else {
        EXPECT_THROW(std::rethrow_exception(limited.error), EMathError);
    }
}

// Sample k carries the k-th epsilon of the seed's stream, as the fit
// method's sample k does: without lag q = u(x) + noise * epsilon.
TEST(PerturbationRunTest, SampleKGetsTheKthNoiseValue) {
    RunSettings s;
    s.plant.lag = false;
    s.noise = 0.25;
    s.seed = 7;
    s.timeLimit = 20.0;
    PerturbationSink none;
    const PerturbationRecord r = RunPerturbation(s, none);
    ASSERT_EQ(r.samples.size(), 41u);
    NoiseSource noise(7);
    for (const PerturbationSample& sample : r.samples) {
        const double u = PlantCharacteristic(s.plant, sample.x, sample.t);
        EXPECT_DOUBLE_EQ(sample.q, u + 0.25 * noise.NextEpsilon()) << sample.k;
    }
}

// The events in order, a pace after each sample, and a stop asked after the
// third sample: the record holds three samples and says it was stopped.
TEST(PerturbationRunTest, EventsPaceAndStop) {
    struct Recording : PerturbationSink {
        std::vector<std::string> events;
        void RunStarted(const RunSettings&) override { events.push_back("start"); }
        void SampleTaken(const PerturbationSample& s) override {
            events.push_back("sample " + std::to_string(s.k));
        }
        void Paced(int ms) override { events.push_back("pace " + std::to_string(ms)); }
        bool StopAsked() override { return events.size() >= 7; }
        void RunEnded(const PerturbationRecord& r) override {
            events.push_back(r.stopped ? "stopped" : "ended");
        }
    } sink;
    RunSettings s;
    s.paceMs = 40;
    s.timeLimit = 50.0;
    const PerturbationRecord r = RunPerturbation(s, sink);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.samples.size(), 3u);
    const std::vector<std::string> expected = {"start",   "sample 0", "pace 40", "sample 1",
                                               "pace 40", "sample 2", "pace 40", "stopped"};
    EXPECT_EQ(sink.events, expected);
}

// The run's size: one sample per time step while t <= the limit, and the
// same bound of samples as the fit method's.
TEST(PerturbationRunTest, RunSizeCountsOneSamplePerStep) {
    RunSettings s;
    s.method = SearchMethod::Perturbation;
    s.timeLimit = 100.0;
    EXPECT_EQ(CountRunSamples(s), 201);
    EXPECT_EQ(CheckRunSize(s), "");
    s.timeLimit = 50000.0;  // 100001 samples
    EXPECT_EQ(CheckRunSize(s),
              "the run would take more than 100000 samples; shorten --time-limit or lengthen "
              "--time-step");
    s.timeLimit = 49999.5;  // 100000 samples
    EXPECT_EQ(CheckRunSize(s), "");
}

}  // namespace

// The averaged figures the reports give, on the default plant and search
// signal (Euler's lag a delay of two steps: |G| = 1, arg G = -2 w tau): the
// predicted ones against the bilinear filter seen as the continuous one at the
// warped frequency W = (2/tau) tan(w tau / 2), |H| = W / sqrt(W^2 + w_h^2) and
// arg H = atan(w_h / W); the measured ones against the predicted where
// averaging holds, with w_h at 8 to 14 times lambda: the rate and the drift lag
// within 5 % (they come within 3 %). The filter's gain (0.86 at w_h = 0.6) and
// the cosine of the phase error (0.86 at theta = 0.53) are each further off
// than that, so a figure that lost either would fail.
TEST(PerturbationTheoryTest, PredictedAndMeasuredFiguresAgreeWhereAveragingHolds) {
    struct Case {
        const char* name;
        double phase, highpass, drift;
    };
    const Case cases[] = {
        {"the filter's phase lead left", 1.0, 0.6, 0.0},
        {"the phase taken back", 0.5, 0.6, 0.0},
        {"a milder filter", 1.0, 0.4, 0.0},
        {"a drift", 0.5, 0.6, 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings s;
        s.method = SearchMethod::Perturbation;
        s.perturbation.phase = c.phase;
        s.perturbation.highpass = c.highpass;
        s.plant.drift = c.drift;
        s.timeLimit = 300.0;
        PerturbationSink none;
        const PerturbationRecord r = RunPerturbation(s, none);
        ASSERT_FALSE(r.error);
        const PerturbationTheory theory = ExaminePerturbation(r);

        const double warped = 2.0 / 0.5 * std::tan(0.25);
        const double hGain = warped / std::hypot(warped, c.highpass);
        const double hPhase = std::atan(c.highpass / warped);
        EXPECT_NEAR(theory.plantGain, 1.0, 1e-15);
        EXPECT_NEAR(theory.plantPhase, -1.0, 1e-15);
        EXPECT_NEAR(theory.highPassGain, hGain, 1e-15);
        EXPECT_NEAR(theory.highPassPhase, hPhase, 1e-15);
        const double theta = c.phase - 1.0 + hPhase;
        EXPECT_NEAR(theory.phaseError, theta, 1e-15);
        const double rate = 0.5 * 0.1 * 1.0 * hGain * std::cos(theta);
        ASSERT_TRUE(theory.predictedRate && theory.predictedLag);
        EXPECT_NEAR(*theory.predictedRate, rate, 1e-15);
        EXPECT_NEAR(*theory.predictedLag, -c.drift / rate, 1e-15);

        ASSERT_TRUE(theory.measuredRate && theory.measuredLag);
        EXPECT_NEAR(*theory.measuredRate, rate, 0.05 * rate);
        if (c.drift != 0.0) {
            EXPECT_NEAR(*theory.measuredLag, -c.drift / rate, 0.05 * c.drift / rate);
        } else {
            EXPECT_NEAR(*theory.measuredLag, 0.0, 1e-3);
        }
    }
}
