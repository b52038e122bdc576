// The search run: passes of samples over the plant, each followed by the fit,
// until the time count passes the limit or an error ends the run. The run
// reaches for no control: it writes its samples into a sample table, reports
// every event to a sink, in the order a user sees them, and keeps the record of
// the whole run.
//
// One pass: for each of the settings' samples per pass, x += s * fraction, the
// plant steps by the time per sample, the sample goes into the table
// (SampleTaken); then the fit (a determinant Message with messages on;
// PassFitted once x* is known), RepaintPoint, the "См. результат" Message with
// messages on, and Pause. The run ends when a pass would start beyond the time
// limit, or at once on an error of the program's own (a floating-point fault, a
// cell that is not a number); the default run always ends so, in its second
// pass. With a pace, each sample is followed by Paced. A sink may ask the run
// to stop (StopAsked): it is asked before each sample and after each box, fit
// and pause, and the run then ends there, its record holding what was done so far.
// Either way RunEnded hands the sink the whole record.
#pragma once

#include <QString>
#include <exception>
#include <utility>
#include <vector>

#include "core/fit/estimation.h"
#include "core/fit/sample_table.h"
#include "core/settings.h"

struct Sample {
    int pass = 0;  // from 1
    int row = 0;   // data row of the table, from 1
    double t = 0.0;
    double x = 0.0;
    double q = 0.0;
    QString qText;  // the table's cells: NumberToText of q, x and x*x
    QString xText;
    QString x2Text;
};

struct PassRecord {
    std::vector<Sample> samples;
    PassFit fit;
    bool fitted = false;  // the fit ran (it may still have raised)
};

struct RunRecord {
    RunSettings settings;
    std::vector<PassRecord> passes;
    NumberFormat format;            // the format of every text of the run
    std::vector<QString> messages;  // the message boxes' texts, in order
    QString ending;                 // the error that ended the run, empty at the time limit
    std::exception_ptr error;
    bool stopped = false;  // the user stopped the run before its time limit

    bool EndedByError() const { return static_cast<bool>(error); }
};

// Where a run's events go. Calls come in the order of the run; a message
// returns when the user has dismissed it.
// Every event does nothing unless a sink takes it up.
class RunSink {
  public:
    virtual ~RunSink() = default;
    // Before the first sample, with the settings the run goes by.
    virtual void RunStarted(const RunSettings& /*settings*/) {}
    virtual void SampleTaken(const Sample& /*sample*/) {}
    virtual void PassFitted(int /*pass*/, const PassFit& /*fit*/) {}
    virtual void ShowMessage(const QString& /*text*/) {}
    virtual void RepaintPoint() {}
    virtual void Pause(int /*milliseconds*/) {}
    // After each sample of a paced run, with the settings' pace.
    virtual void Paced(int /*milliseconds*/) {}
    // Whether the user has asked the run to stop.
    virtual bool StopAsked() { return false; }
    // The run is over, at its time limit or by the error in the record.
    virtual void RunEnded(const RunRecord& /*record*/) {}
};

// Hands every event to each of several sinks, in the order given.
class SinkList : public RunSink {
  public:
    explicit SinkList(std::vector<RunSink*> sinks) : sinks_(std::move(sinks)) {}

    void RunStarted(const RunSettings& settings) override {
        for (RunSink* s : sinks_) {
            s->RunStarted(settings);
        }
    }
    void SampleTaken(const Sample& sample) override {
        for (RunSink* s : sinks_) {
            s->SampleTaken(sample);
        }
    }
    void PassFitted(int pass, const PassFit& fit) override {
        for (RunSink* s : sinks_) {
            s->PassFitted(pass, fit);
        }
    }
    void ShowMessage(const QString& text) override {
        for (RunSink* s : sinks_) {
            s->ShowMessage(text);
        }
    }
    void RepaintPoint() override {
        for (RunSink* s : sinks_) {
            s->RepaintPoint();
        }
    }
    void Pause(int milliseconds) override {
        for (RunSink* s : sinks_) {
            s->Pause(milliseconds);
        }
    }
    void Paced(int milliseconds) override {
        for (RunSink* s : sinks_) {
            s->Paced(milliseconds);
        }
    }
    bool StopAsked() override {
        for (RunSink* s : sinks_) {
            if (s->StopAsked()) {
                return true;
            }
        }
        return false;
    }
    void RunEnded(const RunRecord& record) override {
        for (RunSink* s : sinks_) {
            s->RunEnded(record);
        }
    }

  private:
    std::vector<RunSink*> sinks_;
};

// A sink that lets every event pass: the record of the run is all that is wanted.
class SilentSink : public RunSink {};

// What a run's record keeps of its samples: every one (for the window, the
// reports), or none, for a caller that gathers what it needs through its sink
// as the run goes (a series keeps one row per run): neither the samples nor the
// fits' residuals row by row, as many; the rest of each fit is kept either way.
enum class KeptSamples { All, None };

// Performs one whole run in the table, writing its texts in the table's format.
// A table whose data rows are not the settings' samples per pass is laid out
// anew for them first (headers, row numbers, the constant column). Errors of
// the program's own end the run and are reported to the sink and in the
// record; any other error passes through.
RunRecord RunSearch(const RunSettings& settings, SampleTable& table, RunSink& sink,
                    KeptSamples kept = KeptSamples::All);
