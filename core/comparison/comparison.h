// A comparison of the two methods of extremum search on one plant: the fit
// method's passes and the perturbation method's search signal, each run with
// the same settings, so that both see the same characteristic with its drift,
// the same lag, the same time per sample and time limit, and the same noise
// sequence (sample k of either method gets the k-th value of the seed's
// stream). The fit method runs without its message boxes; its ending (the
// time limit, the user's stop or the error that ended it) stays in its record,
// so that the comparison shows where it stopped. Both methods' figures are
// taken over the same span, from t = 0 to the time limit: a fit pass that runs
// past the limit counts only up to it, and a method that stopped before it
// (an error, the user's stop) has its last input held there up to the limit.
//
//   ComparisonRecord c = RunComparison(settings, fitSink, perturbationSink);
//   c.figures[kFitMethod].searchLoss, c.figures[kPerturbationMethod].settleTime
#pragma once

#include <array>
#include <vector>

#include "core/comparison/figures.h"
#include "core/fit/search_run.h"
#include "core/perturbation/perturbation_run.h"

// The methods in the order the comparison shows them.
inline constexpr int kFitMethod = 0;
inline constexpr int kPerturbationMethod = 1;

struct ComparisonRecord {
    RunSettings settings;  // as given
    RunRecord fit;
    PerturbationRecord perturbation;
    std::array<std::vector<TrackPoint>, 2> tracks;  // by method: every sample it took
    // By method: the span [0, T] the figures are taken over (SpanTrack).
    std::array<std::vector<TrackPoint>, 2> spans;
    std::array<ComparisonFigures, 2> figures;  // by method
};

// The perturbation method's run as a track: each sample's x and its x-hat.
std::vector<TrackPoint> PerturbationTrack(const PerturbationRecord& record);

// Works out the tracks, the spans and the figures of the runs in `c`.
void WorkOutFigures(ComparisonRecord& c);

// Runs the fit method with `settings` (its boxes off) into `fitSink`, then the
// perturbation method into `perturbationSink`, and works out both tracks and
// their figures with the settings' settle tolerance. A sink that asks to stop
// stops its own method; the other still runs.
ComparisonRecord RunComparison(const RunSettings& settings, RunSink& fitSink,
                               PerturbationSink& perturbationSink, const NumberFormat& format = {});
