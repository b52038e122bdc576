/*
 * Runs the closed loop one sample at a time: the estimate plus a sine drives the plant, the
 * measured output is filtered and multiplied by the sine again, and the product moves the estimate
 * for the next pass. The plant state, noise source and filters belong to one call, so no run
 * affects another. Sinks are called synchronously within the loop, and a replay later feeds them
 * from the stored samples alone.
 */
#include "core/perturbation/perturbation_run.h"

#include <cmath>

#include "core/errors.h"
#include "core/extended.h"
#include "core/noise.h"
#include "core/perturbation/filters.h"
#include "core/plant.h"

namespace {

// sin of an angle in extended, rounded to the double the run stores.
double Sine(Ext angle) {
    return Store(Ext(std::sin(angle.Value())));
}

}  // namespace

void PerturbationSinkList::RunStarted(const RunSettings& settings) {
    for (PerturbationSink* s : sinks_) {
        s->RunStarted(settings);
    }
}

void PerturbationSinkList::SampleTaken(const PerturbationSample& sample) {
    for (PerturbationSink* s : sinks_) {
        s->SampleTaken(sample);
    }
}

void PerturbationSinkList::Paced(int milliseconds) {
    for (PerturbationSink* s : sinks_) {
        s->Paced(milliseconds);
    }
}

bool PerturbationSinkList::StopAsked() {
    for (PerturbationSink* s : sinks_) {
        // The first sink to say yes ends the asking, so the sinks after it are not consulted in
        // that pass.
        if (s->StopAsked()) {
            return true;
        }
    }
    return false;
}

void PerturbationSinkList::RunEnded(const PerturbationRecord& record) {
    for (PerturbationSink* s : sinks_) {
        s->RunEnded(record);
    }
}

PerturbationRecord RunPerturbation(const RunSettings& settings, PerturbationSink& sink,
                                   const NumberFormat& format) {
    PerturbationRecord record;
    record.settings = settings;
    record.format = format;
    // Outside the try, as RunEnded is: an Exception thrown by a sink here passes to the caller,
    // while one thrown from SampleTaken ends the run and goes into the record.
    sink.RunStarted(settings);
    const PerturbationSettings& p = settings.perturbation;
    const double tau = settings.timePerSample;
    try {
        double xHat = settings.startX;
        PlantState plant{};
        InitPlant(settings.plant, plant, xHat);
        NoiseSource noise(settings.seed);
        HighPassFilter highPass(p.highpass, tau);
        std::optional<LowPassFilter> lowPass;
        // A cutoff of 0 means no low-pass filter. Built with it, the filter would have d = 0 and
        // put out 0 for ever, and the estimate would never move.
        if (p.lowpass != 0.0) {
            lowPass.emplace(p.lowpass, tau);
        }
        // k_i tau, with the sign of the extremum sought.
        const double step = Store((p.seek == Extremum::Max ? Ext(p.gain) : -Ext(p.gain)) * tau);
        double t = 0.0;
        for (long long k = 0; t <= settings.timeLimit; ++k) {
            // The first sample is taken without asking, so a stopped run has at least one.
            if (k > 0 && sink.StopAsked()) {
                record.stopped = true;
                break;
            }
            const Ext angle = Ext(p.frequency) * t;
            PerturbationSample s;
            s.k = k;
            s.t = t;
            s.xHat = xHat;
            s.x = Store(Ext(xHat) + Ext(p.amplitude) * Sine(angle));
            // The plant itself stays free of noise: only the measurement carries it.
            s.q = StepPlant(settings.plant, plant, s.x, tau, t);
            if (settings.noise != 0.0) {
                s.q = Store(Ext(s.q) + Ext(settings.noise) * noise.NextEpsilon());
            }
            s.eta = highPass.Step(s.q);
            s.xi = Store(Ext(s.eta) * Sine(angle - p.phase));
            if (lowPass) {
                s.xi = lowPass->Step(s.xi);
            }
            s.xi += 0.0;  // a zero product of a negative sine is 0, not -0, in the reports
            s.xOpt = PlantOptimum(settings.plant, t);
            // Stored before the sink sees it, so a fault in the sink or in the update below keeps
            // this sample, while a fault above drops the unfinished one. The sink gets a reference
            // into the vector, which a later push_back may move.
            record.samples.push_back(s);
            sink.SampleTaken(record.samples.back());
            if (settings.paceMs > 0) {
                sink.Paced(settings.paceMs);
            }
            // Changed only after the sample is stored, which therefore holds the estimate its own
            // input went out from.
            xHat = Store(Ext(xHat) + Ext(step) * s.xi);
            t = Store(Ext(t) + tau);
        }
    } catch (const Exception& e) {
        record.ending = e.Message();
        record.error = std::current_exception();
    }
    sink.RunEnded(record);
    return record;
}

// Calls neither Paced nor StopAsked: a replay does not wait and runs to the last sample.
void ReplayPerturbation(const PerturbationRecord& record, PerturbationSink& sink) {
    sink.RunStarted(record.settings);
    for (const PerturbationSample& s : record.samples) {
        sink.SampleTaken(s);
    }
    sink.RunEnded(record);
}
