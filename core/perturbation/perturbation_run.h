// The perturbation method: a sinusoidal search signal added to the estimate,
// synchronous detection of the plant's output, and an integrator. It runs on
// the same plant as the fit method (core/search_run.h): the characteristic
// with its drift, the lag, the measurement noise with its seed and the time
// per sample tau, and it takes one sample per time step while t is not above
// the time limit.
//
// Sample k, at the time t_k (0, then t_{k+1} = t_k + tau in extended,
// rounded, as the fit method counts its time):
//   1. x_k = x-hat_k + a sin(omega t_k);
//   2. the plant steps once with x_k at t_k, q_k = its q + noise * epsilon_k,
//      epsilon from NoiseSource(seed) one per sample, as the fit method's k-th
//      sample gets it (without noise the generator is not consulted);
//   3. eta_k = HPF(q)_k, the high-pass filter at rest on q_0 (eta_0 = 0);
//   4. xi_k = eta_k sin(omega t_k - phi);
//   5. with a low-pass cutoff, xi_k = LPF(xi)_k, the filter at rest at 0;
//   6. x-hat_{k+1} = x-hat_k + k_i tau xi_k for a maximum, - for a minimum.
// The filters are those of core/perturbation/filters.h. Each formula is
// evaluated in the order written in checked extended arithmetic and rounded
// to double when stored; a fault (an unstable gain drives x beyond the double
// range: "Floating point overflow") ends the run there, its error in the
// record, as an error ends the fit method's run.
//
// Reproducibility: with one C library the same settings give the same samples
// bit for bit. Everything but the sines is exact IEEE and x87 arithmetic;
// the sines come from the C library's sinl, whose last bits may differ
// between libraries, so another library may give numbers a few units apart
// in their last places.
//
// A sink may ask the run to stop (StopAsked, before every sample after the
// first); the record then holds the samples so far and `stopped`. With a pace,
// each sample is followed by Paced. RunEnded hands the sink the whole record.
#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/settings.h"

struct PerturbationSample {
    long long k = 0;  // from 0
    double t = 0.0;
    double x = 0.0;              // the plant's input
    double xHat = 0.0;           // the estimate of the top the input went out from
    double q = 0.0;              // measured, noise included
    double eta = 0.0;            // the high-pass filter's output
    double xi = 0.0;             // the demodulated signal, low-pass filtered where asked
    std::optional<double> xOpt;  // the true top at t (core/plant.h); none for A = 0
};

struct PerturbationRecord {
    RunSettings settings;
    std::vector<PerturbationSample> samples;
    NumberFormat format;  // of the texts the reports show of the run
    QString ending;       // the error that ended the run, empty at the time limit
    std::exception_ptr error;
    bool stopped = false;  // the user stopped the run before its time limit

    bool EndedByError() const { return static_cast<bool>(error); }
};

// Where a perturbation run's events go, in the order of the run. Every event
// does nothing unless a sink takes it up.
class PerturbationSink {
  public:
    virtual ~PerturbationSink() = default;
    // Before the first sample, with the settings the run goes by.
    virtual void RunStarted(const RunSettings& /*settings*/) {}
    virtual void SampleTaken(const PerturbationSample& /*sample*/) {}
    // After each sample of a paced run, with the settings' pace.
    virtual void Paced(int /*milliseconds*/) {}
    // Whether the user has asked the run to stop.
    virtual bool StopAsked() { return false; }
    // The run is over, at its time limit, by the user's stop or by the error in the record.
    virtual void RunEnded(const PerturbationRecord& /*record*/) {}
};

// Hands every event to each of several sinks, in the order given; the run
// stops when any of them asks.
class PerturbationSinkList : public PerturbationSink {
  public:
    explicit PerturbationSinkList(std::vector<PerturbationSink*> sinks)
        : sinks_(std::move(sinks)) {}

    void RunStarted(const RunSettings& settings) override;
    void SampleTaken(const PerturbationSample& sample) override;
    void Paced(int milliseconds) override;
    bool StopAsked() override;
    void RunEnded(const PerturbationRecord& record) override;

  private:
    std::vector<PerturbationSink*> sinks_;
};

// Performs one whole run of the perturbation method with `settings` (its
// method setting is not consulted), the record's texts to be shown in
// `format`. Errors of the program's own end the run and are reported in the
// record; any other error passes through.
PerturbationRecord RunPerturbation(const RunSettings& settings, PerturbationSink& sink,
                                   const NumberFormat& format = {});

// Hands `sink` the events of the finished run in `record`: the start, every
// sample, the end. A report written so is the same as one that watched the run.
void ReplayPerturbation(const PerturbationRecord& record, PerturbationSink& sink);
