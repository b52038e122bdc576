#include "core/fit/search_run.h"

#include "core/errors.h"
#include "core/extended.h"
#include "core/noise.h"
#include "core/number_text.h"
#include "core/run_texts.h"

namespace {

void Message(RunRecord& record, RunSink& sink, const QString& text) {
    record.messages.push_back(text);
    sink.ShowMessage(text);
}

// Thrown where a run stops on the user's request; caught in RunSearch alone.
struct RunStop {};

void StopIfAsked(RunSink& sink) {
    if (sink.StopAsked()) {
        throw RunStop{};
    }
}

}  // namespace

RunRecord RunSearch(const RunSettings& settings, SampleTable& table, RunSink& sink,
                    KeptSamples kept) {
    RunRecord record;
    record.settings = settings;
    if (table.RowCount() - 1 != settings.samplesPerPass) {
        table = SampleTable(settings.samplesPerPass, table.Format());
        InitSampleTable(table);
        FillUnitColumn(table);
    }
    const NumberFormat& format = table.Format();
    record.format = format;
    sink.RunStarted(settings);
    try {
        double x = settings.startX;
        PlantState plant{};
        InitPlant(settings.plant, plant, x);
        double xStar = 0.0;
        double t = 0.0;
        double lastT = 0.0;  // the time of the pass's last sample
        // The sensor's noise; without noise the generator is never consulted.
        NoiseSource noise(settings.seed);

        while (t <= settings.timeLimit) {
            StopIfAsked(sink);
            double dx = Store(Ext(xStar) - x);
            if (Ext(dx) < Ext(settings.threshold)) {
                dx = 0.0;
            }
            const double s = (t == 0.0) ? Store(Ext(dx) + settings.probe) : dx;

            PassRecord& pass = record.passes.emplace_back();
            const int passNumber = static_cast<int>(record.passes.size());
            for (int r = 1; r <= settings.samplesPerPass; ++r) {
                if (r > 1) {
                    StopIfAsked(sink);
                }
                x = Store(Ext(x) + Ext(s) * settings.fraction);
                // The plant itself stays free of noise: only the measurement carries it.
                double q = StepPlant(settings.plant, plant, x, settings.timePerSample, t);
                if (settings.noise != 0.0) {
                    q = Store(Ext(q) + Ext(settings.noise) * noise.NextEpsilon());
                }
                Sample sample;
                sample.pass = passNumber;
                sample.row = r;
                sample.t = t;
                sample.x = x;
                sample.q = q;
                sample.xText = NumberToText(x, format);
                sample.qText = NumberToText(q, format);
                // x*x goes to its text at extended precision, not rounded to double first.
                sample.x2Text = NumberToText((Ext(x) * x).Value(), format);
                table.SetCell(SampleColumn::kX, r, sample.xText);
                table.SetCell(SampleColumn::kQ, r, sample.qText);
                table.SetCell(SampleColumn::kX2, r, sample.x2Text);
                lastT = sample.t;
                if (kept == KeptSamples::All) {
                    pass.samples.push_back(std::move(sample));
                    sink.SampleTaken(pass.samples.back());
                } else {
                    sink.SampleTaken(sample);
                }
                if (settings.paceMs > 0) {
                    sink.Paced(settings.paceMs);
                }
                t = Store(Ext(t) + settings.timePerSample);
            }

            StopIfAsked(sink);
            pass.fit = FitPass(table, settings.messages, settings.solver);
            pass.fitted = true;
            if (pass.fit.model && pass.fit.stats) {
                // At the time of the pass's last sample.
                pass.fit.stats->trackingError =
                    TrackingError(settings.plant, pass.fit.model->xStar, lastT);
            }
            if (pass.fit.determinant) {
                Message(record, sink, pass.fit.determinant->message);
            }
            if (pass.fit.model) {
                sink.PassFitted(passNumber, pass.fit);
            }
            if (kept == KeptSamples::None && pass.fit.stats) {
                // The residuals row by row are as many as the samples.
                pass.fit.stats->rows = {};
            }
            // Asked in the determinant's box: the fit so far is shown, and the
            // run stops there rather than in the error of its fit.
            StopIfAsked(sink);
            if (pass.fit.error) {
                std::rethrow_exception(pass.fit.error);
            }
            xStar = pass.fit.model->xStar;

            sink.RepaintPoint();
            if (settings.messages) {
                Message(record, sink, CheckProductMessage());
                StopIfAsked(sink);
            }
            sink.Pause(settings.pauseMs);
            StopIfAsked(sink);  // asked during the pause
        }
    } catch (const RunStop&) {
        record.stopped = true;
    } catch (const Exception& e) {
        record.ending = e.Message();
        record.error = std::current_exception();
    }
    sink.RunEnded(record);
    return record;
}
