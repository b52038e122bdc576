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
    fit.messages = false;
    SampleTable table(fit.samplesPerPass, format);
    InitSampleTable(table);
    FillUnitColumn(table);
    c.fit = RunSearch(fit, table, fitSink);
    c.perturbation = RunPerturbation(settings, perturbationSink, format);

    c.tracks[kFitMethod] = FitTrack(c.fit);
    c.tracks[kPerturbationMethod] = PerturbationTrack(c.perturbation);
    for (int m : {kFitMethod, kPerturbationMethod}) {
        c.figures[m] = FiguresOf(settings.plant, settings.timePerSample, settings.settleTolerance,
                                 c.tracks[m]);
    }
    return c;
}
