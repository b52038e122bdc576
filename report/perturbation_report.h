// The reports of a perturbation run (core/perturbation/perturbation_run.h),
// written as the run goes and complete up to a fault, as the fit method's are:
//
// text  the title, the settings as options, one line per sample with the
//       columns t, x, x̂, q, η, ξ, x_opt (numbers as the window shows them,
//       "—" for no x_opt), then how the run ended, then the averaged
//       figures beside the run's (PerturbationTheoryText());
// CSV   t,x,x_hat,q,eta,xi,x_opt, numbers with '.', x_opt empty where there is none;
// JSON  {"method": "perturbation", "settings": {...}, "samples": [{"t", "x",
//       "x_hat", "q", "eta", "xi", "x_opt"}, ...], "ending": the error box's
//       text or null at the time limit, "stopped": true after a stop,
//       "theory": the averaged figures (AppendPerturbationTheoryJson())}, one
//       sample per line; x_opt null where there is none.
// The CSV holds the samples alone: its figures are in the text and the JSON.
//
// Numbers in CSV and JSON are the shortest texts that read back to the same double.
#pragma once

#include "core/perturbation/perturbation_run.h"
#include "core/perturbation/theory.h"
#include "report/report_document.h"
#include "report/report_writer.h"

class PerturbationTextSink : public PerturbationSink {
  public:
    // Writes the heading with the settings at once.
    PerturbationTextSink(const RunSettings& settings, const NumberFormat& format,
                         ReportWriter write);

    void SampleTaken(const PerturbationSample& sample) override;
    void RunEnded(const PerturbationRecord& record) override;

  private:
    NumberFormat format_;
    ReportBuffer buffer_;
};

class PerturbationCsvSink : public PerturbationSink {
  public:
    // Writes the header line at once.
    explicit PerturbationCsvSink(ReportWriter write);

    void SampleTaken(const PerturbationSample& sample) override;
    void RunEnded(const PerturbationRecord& record) override;

  private:
    ReportBuffer buffer_;
};

class PerturbationJsonSink : public PerturbationSink {
  public:
    // Writes the method and the protocol's head (AppendProtocolHead()) at once.
    PerturbationJsonSink(const RunSettings& settings, ReportWriter write,
                         const ReportHeader& header = {});

    void SampleTaken(const PerturbationSample& sample) override;
    void RunEnded(const PerturbationRecord& record) override;

  private:
    ReportBuffer buffer_;
    bool first_ = true;
};

// The reports of a finished run, the same as a sink that watched it wrote.
void WritePerturbationText(const PerturbationRecord& record, const ReportWriter& write);
void WritePerturbationCsv(const PerturbationRecord& record, const ReportWriter& write);
void WritePerturbationJson(const PerturbationRecord& record, const ReportWriter& write);

// The averaged figures beside the run's (core/perturbation/theory.h), as the
// text reports show them: the title, then one line per row, the predicted
// figure and, for the rate and the lag, the measured one ("—" for none).
QString PerturbationTheoryText(const PerturbationTheory& theory, const NumberFormat& format);

// The same as a JSON object: {"plant_gain", "plant_phase", "highpass_gain",
// "highpass_phase", "phase_error", "rate": {"predicted", "measured"},
// "drift_lag": {"predicted", "measured"}}, null for none.
void AppendPerturbationTheoryJson(QByteArray& out, const PerturbationTheory& theory);

// One sample's keys and values as its JSON object holds them, without the
// braces: "t": 0, "x": 0.5, "x_hat": 0.5, "q": 1.75, "eta": 0, "xi": 0, "x_opt": 1.
void AppendPerturbationSampleJson(QByteArray& out, const PerturbationSample& s);
