/*
 * Sets what averaging theory says of a run beside what the run did. The prediction combines the
 * responses of the plant's lag and the high-pass filter at the search frequency into a rate of
 * convergence and a standing error behind a drifting top. The measurements average xHat - xOpt
 * over about whole search periods, so that the search ripple largely cancels. The lag is measured
 * before the rate, because the rate is read from the decay towards that lag.
 */
#include "core/perturbation/theory.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "core/errors.h"
#include "core/plant.h"

namespace {

using Complex = std::complex<long double>;

// The high-pass filter as stepped: b (1 - 1/z) / (1 - c/z), b and c as the filter holds them.
Complex HighPassResponse(double cutoff, double step, double w) {
    const long double wt = static_cast<long double>(cutoff) * step;
    const double b = static_cast<double>(2.0L / (2.0L + wt));
    const double c = static_cast<double>((2.0L - wt) / (2.0L + wt));
    const Complex zInverse = std::polar(1.0L, -static_cast<long double>(w) * step);
    return static_cast<long double>(b) * (1.0L - zInverse) /
           (1.0L - static_cast<long double>(c) * zInverse);
}

// The tracking errors averaged over one period centred on each sample; none
// where the period reaches beyond the run or a sample has no top.
std::vector<std::optional<long double>> PeriodMeans(const PerturbationRecord& record) {
    const std::vector<PerturbationSample>& s = record.samples;
    const double tau = record.settings.timePerSample;
    const double period = 2.0 * std::numbers::pi / record.settings.perturbation.frequency;
    // Half a period in samples, rounded: frequency 2 and tau 0.1 give a period of 3.1416, 15.7
    // samples to the half, so 16 and a window of 33.
    const long long half = std::llround(period / tau / 2.0);
    std::vector<std::optional<long double>> means(s.size());
    // The period is shorter than one time step, so no window can cover it.
    if (half < 1) {
        return means;
    }
    // Only centres with a full window on both sides get a mean: of 100 samples with half = 16,
    // those from 16 to 83.
    for (long long k = half; k + half < static_cast<long long>(s.size()); ++k) {
        long double sum = 0.0L;
        bool whole = true;
        // 2 half + 1 samples: the centre and half a period either side.
        for (long long j = k - half; j <= k + half; ++j) {
            if (!s[j].xOpt) {
                whole = false;
                break;
            }
            sum += static_cast<long double>(s[j].xHat) - *s[j].xOpt;
        }
        if (whole) {
            means[k] = sum / static_cast<long double>(2 * half + 1);
        }
    }
    return means;
}

std::optional<double> MeasuredLag(const PerturbationRecord& record) {
    const std::vector<PerturbationSample>& s = record.samples;
    if (s.empty()) {
        return std::nullopt;
    }
    const double period = 2.0 * std::numbers::pi / record.settings.perturbation.frequency;
    const double lastQuarter = (s.back().t - s.front().t) / 4.0;
    // Whole periods that fit in the last quarter of the run: over 100 time units with a period of
    // 3.1416, 25 / 3.1416 gives 7, and averaging starts after t = 78.01.
    const long long periods = static_cast<long long>(std::floor(lastQuarter / period));
    if (periods < 1) {
        return std::nullopt;
    }
    const double from = s.back().t - static_cast<double>(periods) * period;
    long double sum = 0.0L;
    long long n = 0;
    for (const PerturbationSample& p : s) {
        // Strictly later, so a sample exactly at the start is not counted along with its
        // counterpart one period on. The last sample always passes, which keeps n above 0.
        if (p.t > from) {
            if (!p.xOpt) {
                return std::nullopt;
            }
            sum += static_cast<long double>(p.xHat) - *p.xOpt;
            ++n;
        }
    }
    return static_cast<double>(sum / static_cast<long double>(n));
}

std::optional<double> MeasuredRate(const PerturbationRecord& record, double settled) {
    const std::vector<std::optional<long double>> means = PeriodMeans(record);
    std::size_t first = 0;
    while (first < means.size() && !means[first]) {
        ++first;
    }
    if (first == means.size()) {
        return std::nullopt;
    }
    // Only the distance from the settled level counts, so an approach from either side is treated
    // alike. A distance of 0 leaves no decay to time.
    const long double d0 = std::fabs(*means[first] - settled);
    if (d0 == 0.0L) {
        return std::nullopt;
    }
    long double previous = d0;
    // The search ends at the first gap in the means rather than reading a decay across it.
    for (std::size_t k = first + 1; k < means.size() && means[k]; ++k) {
        const long double d = std::fabs(*means[k] - settled);
        // An exponential decay halves in ln 2 / rate, so the time to half of d0 gives the rate.
        // With d0 = 0.8 at t = 3, 0.5 at t = 10 and 0.3 at t = 10.5, share is ln(0.5/0.4) /
        // ln(0.5/0.3) = 0.437, tHalf 10.218 and the rate 0.693 / 7.218 = 0.096. `previous` is
        // still above d0 / 2 here, so share is positive and tHalf later than t0. The floor of
        // 1e-300 keeps the logarithm finite when d is 0.
        if (d <= d0 / 2.0L) {
            // Between samples k - 1 and k, on the logarithm of d.
            const long double t0 = record.samples[first].t;
            const long double tk = record.samples[k].t;
            const long double tPrevious = record.samples[k - 1].t;
            const long double share = (std::log(previous) - std::log(d0 / 2.0L)) /
                                      (std::log(previous) - std::log(std::max(d, 1e-300L)));
            const long double tHalf = tPrevious + share * (tk - tPrevious);
            return static_cast<double>(std::log(2.0L) / (tHalf - t0));
        }
        previous = d;
    }
    return std::nullopt;
}

}  // namespace

PerturbationTheory PredictPerturbation(const RunSettings& settings) {
    PerturbationTheory theory;
    const PerturbationSettings& p = settings.perturbation;
    const double tau = settings.timePerSample;
    try {
        // Both responses are computed before anything is assigned, so an Exception here returns a
        // theory with no figure filled in.
        const Complex g = LagResponse(settings.plant, tau, p.frequency);
        const Complex h = HighPassResponse(p.highpass, tau, p.frequency);
        theory.plantGain = static_cast<double>(std::abs(g));
        theory.plantPhase = static_cast<double>(std::arg(g));
        theory.highPassGain = static_cast<double>(std::abs(h));
        theory.highPassPhase = static_cast<double>(std::arg(h));
        // theta = phi + arg(G H), as an angle in (-pi, pi].
        theory.phaseError = static_cast<double>(
            std::arg(std::polar(1.0L, static_cast<long double>(p.phase)) * g * h));
    } catch (const Exception&) {
        return theory;  // a lag with a pole at the frequency: no averaged rate
    }
    // A flat characteristic has no top to converge to; the gains and phases above still stand.
    if (settings.plant.a == 0.0) {
        return theory;
    }
    // The cosine turns negative once the phase error passes a quarter turn: the rate is then
    // negative and the estimate is driven away from the top.
    const long double rate = static_cast<long double>(p.gain) * p.amplitude *
                             std::fabs(settings.plant.a) * theory.plantGain * theory.highPassGain *
                             std::cos(static_cast<long double>(theory.phaseError));
    theory.predictedRate = static_cast<double>(rate);
    // A standing error exists only where the loop converges: it is the error at which rate * error
    // cancels the drift, so rate 0.072 and drift 0.0072 give -0.1. Subtracting from 0 makes a zero
    // drift give 0, not -0.
    if (rate > 0.0L) {
        theory.predictedLag = static_cast<double>(0.0L - settings.plant.drift / rate);
    }
    return theory;
}

PerturbationTheory ExaminePerturbation(const PerturbationRecord& record) {
    PerturbationTheory theory = PredictPerturbation(record.settings);
    if (record.EndedByError()) {
        return theory;  // a run that diverged has no settled figures
    }
    theory.measuredLag = MeasuredLag(record);
    // Without a measured lag, as in a run too short for one, the decay is timed towards an error
    // of 0.
    theory.measuredRate = MeasuredRate(record, theory.measuredLag.value_or(0.0));
    return theory;
}
