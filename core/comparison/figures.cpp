/*
 * Turns a method's run into a track of time, input and estimate, fits that track to the compared
 * span, and takes the figures from it. SpanTrack cuts or extends the track, FiguresOf works out
 * the errors and the loss, and SpanFiguresOf adds the span's ends and the count of unheld points.
 * Errors and points are matched by index, so they must keep the same order and length.
 */
#include "core/comparison/figures.h"

#include <cmath>

#include "core/errors.h"
#include "core/extended.h"
#include "core/fit/search_loss.h"
#include "core/fit/search_run.h"

std::vector<std::optional<double>> TrackingErrors(const PlantSettings& plant,
                                                  std::span<const TrackPoint> track) {
    std::vector<std::optional<double>> errors;
    errors.reserve(track.size());
    for (const TrackPoint& p : track) {
        errors.push_back(TrackingError(plant, p.estimate, p.t));
    }
    return errors;
}

namespace {

std::optional<double> SettleTime(std::span<const TrackPoint> track,
                                 const std::vector<std::optional<double>>& errors,
                                 double tolerance) {
    if (track.empty()) {
        return std::nullopt;
    }
    // Walks back from the end to the first sample of the last stretch within
    // the tolerance.
    std::size_t first = track.size();
    // With errors -0.5, -0.04, 0.01, -0.02 and tolerance 0.05, `first` goes from 4 down to 1 and
    // the time of point 1 is returned.
    while (first > 0) {
        const std::optional<double>& e = errors[first - 1];
        if (!e) {
            return std::nullopt;
        }
        // Written as a negation so that a NaN error counts as outside the tolerance.
        if (!(std::fabs(*e) <= tolerance)) {
            break;
        }
        --first;
    }
    if (first == track.size()) {
        return std::nullopt;
    }
    return track[first].t;
}

std::optional<double> RmsError(const std::vector<std::optional<double>>& errors) {
    if (errors.empty()) {
        return std::nullopt;
    }
    // For 5 errors this is 2, so the last three count; for a single error it is 0, so the divisor
    // below is at least 1.
    const std::size_t from = errors.size() / 2;
    Ext sum = 0.0;
    for (std::size_t k = from; k < errors.size(); ++k) {
        if (!errors[k]) {
            return std::nullopt;
        }
        sum = sum + Ext(*errors[k]) * *errors[k];
    }
    const long double mean = (sum / static_cast<double>(errors.size() - from)).Value();
    return Store(Ext(std::sqrt(mean)));
}

}  // namespace

ComparisonFigures FiguresOf(const PlantSettings& plant, double tau, double tolerance,
                            std::span<const TrackPoint> track) {
    ComparisonFigures figures;
    try {
        const std::vector<std::optional<double>> errors = TrackingErrors(plant, track);
        figures.settleTime = SettleTime(track, errors, tolerance);
        figures.rmsError = RmsError(errors);
    } catch (const Exception&) {
        // Both are cleared, as the settle time may already be set when the RMS error throws. The
        // search loss is worked out apart from them.
        figures.settleTime.reset();
        figures.rmsError.reset();
    }
    std::vector<PlantInput> inputs;
    inputs.reserve(track.size());
    for (const TrackPoint& p : track) {
        inputs.push_back({p.t, p.x});
    }
    figures.searchLoss = SearchLoss(plant, tau, inputs);
    return figures;
}

std::vector<TrackPoint> FitTrack(const RunRecord& record) {
    std::vector<TrackPoint> track;
    double estimate = record.settings.startX;
    for (const PassRecord& pass : record.passes) {
        for (const Sample& s : pass.samples) {
            track.push_back({s.t, s.x, estimate});
        }
        // Taken over only after the pass's samples are stored: they were measured under the
        // earlier estimate. A pass without a model leaves it as it was.
        if (pass.fit.model) {
            estimate = pass.fit.model->xStar;
        }
    }
    return track;
}

// Unlike the last point of FitTrack, this includes the x* of the final pass, which no sample
// follows.
double FitFinalEstimate(const RunRecord& record) {
    double estimate = record.settings.startX;
    for (const PassRecord& pass : record.passes) {
        if (pass.fit.model) {
            estimate = pass.fit.model->xStar;
        }
    }
    return estimate;
}

std::vector<TrackPoint> SpanTrack(std::span<const TrackPoint> track, double tau, double timeLimit,
                                  double start, double heldEstimate) {
    std::vector<TrackPoint> span;
    span.reserve(track.size());
    for (const TrackPoint& p : track) {
        if (!(p.t <= timeLimit)) {
            break;
        }
        span.push_back(p);
    }
    // Used as it stands when no sample lies within the limit, so the held points then begin at t =
    // 0.
    TrackPoint held{0.0, start, start, true};
    if (!span.empty()) {
        held = span.back();
        held.held = true;
        held.estimate = heldEstimate;
        held.t = Store(Ext(held.t) + tau);
    }
    // With the last sample at 1, tau 0.5 and limit 2.2, points are added at 1.5 and 2. Had the
    // samples reached 2, the next time, 2.5, would add none. Tau must be large enough to move t
    // on, or the loop does not end.
    while (held.t <= timeLimit) {
        span.push_back(held);
        held.t = Store(Ext(held.t) + tau);
    }
    return span;
}

ComparisonFigures SpanFiguresOf(const PlantSettings& plant, double tau, double tolerance,
                                std::span<const TrackPoint> spanTrack) {
    ComparisonFigures figures = FiguresOf(plant, tau, tolerance, spanTrack);
    if (!spanTrack.empty()) {
        figures.spanStart = spanTrack.front().t;
        figures.spanEnd = spanTrack.back().t;
    }
    // Held points stand only at the end of a span, so the first one ends the count.
    for (const TrackPoint& p : spanTrack) {
        if (p.held) {
            figures.heldFrom = p.t;
            break;
        }
        ++figures.samples;
    }
    return figures;
}
