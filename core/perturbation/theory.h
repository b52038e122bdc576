// What averaging says of a perturbation run, beside what the run did.
//
// With x = x-hat + a sin(w t) and u = A x^2 + B x + C, the part of q at the
// frequency w is a u'(x-hat) |G| sin(w t + arg G), u' = 2 A (x-hat - x_opt),
// G the lag; the high-pass filter H passes it with |H| and arg H. Demodulated
// by sin(w t - phi), its mean over a period is a u' |G H| cos(theta) / 2 with
// theta = phi + arg G + arg H, the phase error. The integrator turns that
// mean into dx-hat/dt = -lambda (x-hat - x_opt), the averaged rate
//
//   lambda = k_i a |A| |G| |H| cos(theta),
//
// and a top that drifts at v leaves x-hat behind it by -v / lambda once the
// error has settled. The low-pass filter has gain 1 at the slow error and does
// not enter lambda; it makes the averaged loop of second order.
//
// G and H are taken as the program steps them, not as the continuous lag and
// filter: G the stepped lag's response from u_k to q_k at z = e^(j w tau)
// (LagResponse(), with the run's integration), H the bilinear high-pass filter
// b (1 - 1/z) / (1 - c/z) of core/perturbation/filters.h at the same z.
//
// The run's own figures come from the tracking error e_k = x-hat_k - x_opt(t_k),
// each averaged over one period 2 pi / w centred on its sample, so that the
// ripple at 2w drops out:
//   rate  measured on the first half of the decay: from the first averaged
//         error d_0 (its distance from the settled lag) to the first time d
//         has halved, lambda = ln(d_0 / d_1) / (t_1 - t_0), t_1 between the
//         samples where d falls below half;
//   lag   the mean of e over the whole periods that fit into the run's last
//         quarter: at the comparison's time limit the last half still holds
//         some of the start's decay (-0.0434 against -0.0411 at the end for
//         the drift 0.002), the last quarter no longer does.
// Averaging holds while lambda is well below the high-pass cutoff and the
// frequency: with w_h at 8 times lambda or more the measured figures agree
// with the predicted ones within 3 %; with the defaults (w_h = 4 lambda) the
// measured rate is some 10 % lower, the filter's start slowing the first
// units of time. The averaged loop is linear in the error; the run is not:
// from far enough (an error of 2 with the defaults) it diverges.
#pragma once

#include <optional>

#include "core/perturbation/perturbation_run.h"

struct PerturbationTheory {
    double plantGain = 1.0;   // |G| at w, 1 without a lag
    double plantPhase = 0.0;  // arg G, radians
    double highPassGain = 1.0;
    double highPassPhase = 0.0;
    double phaseError = 0.0;  // theta, in (-pi, pi]
    // None for a characteristic without a top (A = 0).
    std::optional<double> predictedRate;  // lambda; below 0 the averaged loop diverges
    std::optional<double> predictedLag;   // -v / lambda; none for lambda <= 0
    std::optional<double> measuredRate;   // none where the error never halved
    std::optional<double> measuredLag;    // none for a run shorter than four periods
};

// The predicted figures of a run with `settings`; none where the settings have
// no such figure: a characteristic without a top, a lag with a pole at w.
PerturbationTheory PredictPerturbation(const RunSettings& settings);

// The predicted figures with the measured ones of the run in `record`; a run
// that an error ended (one that diverged) has no measured ones.
PerturbationTheory ExaminePerturbation(const PerturbationRecord& record);
