/*
 * Runs the fit method and then the perturbation method from the same settings, and turns both
 * records into tracks, spans and figures. The runs share no state here: each has its own sink, and
 * the second starts whatever way the first ended. WorkOutFigures reads only the record, so both
 * runs must be in it before the call.
 */
#include "core/comparison/comparison.h"

#include "core/fit/sample_table.h"

std::vector<TrackPoint> PerturbationTrack(const PerturbationRecord& record) {
    std::vector<TrackPoint> track;
    track.reserve(record.samples.size());
    for (const PerturbationSample& s : record.samples) {
        track.push_back({s.t, s.x, s.xHat});
    }
    return track;
}

ComparisonRecord RunComparison(const RunSettings& settings, RunSink& fitSink,
                               PerturbationSink& perturbationSink, const NumberFormat& format) {
    ComparisonRecord c;
    c.settings = settings;

    RunSettings fit = settings;
    // Changed in a copy, so the record's settings keep the caller's value.
    fit.messages = false;
    SampleTable table(fit.samplesPerPass, format);
    InitSampleTable(table);
    FillUnitColumn(table);
    c.fit = RunSearch(fit, table, fitSink);
    c.perturbation = RunPerturbation(settings, perturbationSink, format);

    WorkOutFigures(c);
    return c;
}

void WorkOutFigures(ComparisonRecord& c) {
    const RunSettings& s = c.settings;
    c.tracks[kFitMethod] = FitTrack(c.fit);
    c.tracks[kPerturbationMethod] = PerturbationTrack(c.perturbation);
    // The estimate each method is held at if it stopped early; a perturbation run without samples
    // falls back to the start x.
    const double held[] = {FitFinalEstimate(c.fit), c.perturbation.samples.empty()
                                                        ? s.startX
                                                        : c.perturbation.samples.back().xHat};
    for (int m : {kFitMethod, kPerturbationMethod}) {
        c.spans[m] = SpanTrack(c.tracks[m], s.timePerSample, s.timeLimit, s.startX, held[m]);
        c.figures[m] = SpanFiguresOf(s.plant, s.timePerSample, s.settleTolerance, c.spans[m]);
    }
}
