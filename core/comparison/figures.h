// The figures that compare two methods of extremum search on one plant. Each
// method is seen as a track: for each sample k its time t_k, the input x_k the
// plant received, and the method's estimate of the top in force at that sample
// (the perturbation method's x̂_k; the fit method's last x* in force, its start
// x before its first fit). From the track and the plant:
//
//   tracking error  e_k = estimate_k - x_opt(t_k)
//   settle time     the earliest t_k after which every |e_j| <= tolerance;
//                   none when the last sample is still outside it
//   RMS error       sqrt(mean of e_k^2) over the last half of the samples,
//                   k from n / 2 (rounded down) to n - 1
//   search loss     sum over k of (u(x_opt(t_k), t_k) - u(x_k, t_k)) * tau,
//                   turned round for a characteristic with a minimum
//
// Worked by hand: u = -x^2 + 2x + 1 (top at 1), tau = 0.5, tolerance 0.05 and
// the track (t, x, estimate) = (0, 0.5, 0.5), (0.5, 0.9, 0.96), (1, 1.02, 1.01),
// (1.5, 1, 0.98): errors -0.5, -0.04, 0.01, -0.02; settle time 0.5; RMS error
// over the last two sqrt((0.01^2 + 0.02^2) / 2) = 0.0158...; search loss
// (0.25 + 0.01 + 0.0004 + 0) * 0.5 = 0.1302.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/plant.h"

struct RunRecord;

struct TrackPoint {
    double t = 0.0;
    double x = 0.0;         // the input the plant received
    double estimate = 0.0;  // the method's estimate of the top, in force at this sample
};

struct ComparisonFigures {
    std::optional<double> settleTime;
    std::optional<double> rmsError;
    std::optional<double> searchLoss;
};

// The tracking error of each point; none where the plant has no top at its time.
std::vector<std::optional<double>> TrackingErrors(const PlantSettings& plant,
                                                  std::span<const TrackPoint> track);

// The figures of a track. Each is none where it cannot be had: no sample, a
// point whose time has no top (A = 0, or a top beyond the range of a double),
// arithmetic that faults, or (the settle time) a track that never settles.
ComparisonFigures FiguresOf(const PlantSettings& plant, double tau, double tolerance,
                            std::span<const TrackPoint> track);

// The fit method's run as a track: every sample, with the start x as its
// estimate until a pass's fit has given x*, then that x* until the next.
std::vector<TrackPoint> FitTrack(const RunRecord& record);
