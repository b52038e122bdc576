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
// A comparison takes them over one span [0, T] for every method (SpanTrack):
// samples after the time limit T do not count, and a method that stopped
// before it is held there to T.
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
    bool held = false;      // after the method stopped: its last input and estimate held
};

struct ComparisonFigures {
    std::optional<double> settleTime;
    std::optional<double> rmsError;
    std::optional<double> searchLoss;
    // The span the figures cover: the times of its first and last point, the
    // same for every method of a comparison; none for an empty span.
    std::optional<double> spanStart;
    std::optional<double> spanEnd;
    long long samples = 0;  // the method's own samples within the span
    // Where a method that stopped before the time limit had its input held
    // from (the time of its first held point); none when it ran to the limit.
    std::optional<double> heldFrom;
};

// The tracking error of each point; none where the plant has no top at its time.
std::vector<std::optional<double>> TrackingErrors(const PlantSettings& plant,
                                                  std::span<const TrackPoint> track);

// The figures of a track. Each is none where it cannot be had: no sample, a
// point whose time has no top (A = 0, or a top beyond the range of a double),
// arithmetic that faults, or (the settle time) a track that never settles.
ComparisonFigures FiguresOf(const PlantSettings& plant, double tau, double tolerance,
                            std::span<const TrackPoint> track);

// The track the figures take over the span [0, T] (T the time limit): the
// points of `track` at t <= T, and, when the method stopped before T, points
// on from its last one at the same time step (t <- t + tau, rounded, as the
// methods count time) up to T, with the last input held and `heldEstimate`,
// the estimate in force when it stopped: the plant runs on with the input
// where the method left it. A method without a sample holds `start` from
// t = 0.
std::vector<TrackPoint> SpanTrack(std::span<const TrackPoint> track, double tau, double timeLimit,
                                  double start, double heldEstimate);

// The figures of a span track (SpanTrack), with its span, the method's own
// samples in it and where its input was held from.
ComparisonFigures SpanFiguresOf(const PlantSettings& plant, double tau, double tolerance,
                                std::span<const TrackPoint> spanTrack);

// The fit method's run as a track: every sample, with the start x as its
// estimate until a pass's fit has given x*, then that x* until the next.
std::vector<TrackPoint> FitTrack(const RunRecord& record);

// The fit method's estimate in force after its run: the last x* its passes
// gave, or the start x.
double FitFinalEstimate(const RunRecord& record);
