// A series of runs: the same settings run once for each value of one setting
// that is a number, each run on its own (its own table, plant and noise), and
// one row of figures per run, in the order of the values.
//
//   SweepPlan plan;
//   PlanSweep(RunSettings{}, "fraction=0.1:0.3:0.1", plan)  -> "" (values 0.1, 0.2, 0.3)
//   PlanSweep(RunSettings{}, "seed=1,2,5", plan)            -> "" (values 1, 2, 5)
//   RunSweep(plan, format, 2)   -> three SweepRows, the same for any number of threads
//
// The values are given as a list "a,b,c" or as FROM:TO:STEP, worked out in
// decimal, so that 0.1:0.3:0.1 gives 0.3 and not 0.30000000000000004: each
// value is the text a user would type for that run, and each row is the
// figures of that single run with the setting given on its own.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "core/number_text.h"
#include "core/settings.h"

// A series runs on at most this many threads.
inline constexpr int kMaxSweepThreads = 256;

// A series holds at most this many runs.
inline constexpr int kMaxSweepRuns = 1000;

struct SweepPlan {
    QString name;                   // the setting's name, as on the command line
    QStringList valueTexts;         // each value as the setting was given it
    std::vector<double> values;     // each value as the run holds it
    std::vector<RunSettings> runs;  // the settings of each run
};

// Works out `spec` ("NAME=VALUES") over `base`: empty and `plan` filled, or
// one line that says what is wrong (the name, a value out of the setting's
// range, a step of zero or leading away from TO, more than kMaxSweepRuns runs,
// a run too long). No run is made.
QString PlanSweep(const RunSettings& base, const QString& spec, SweepPlan& plan);

// The names of the settings a series may go over, in the table's order.
QStringList SweepableSettingNames();

// What a series reports of each run. Every figure is empty where the run does
// not give it.
struct SweepRow {
    double value = 0.0;
    int passes = 0;                 // the passes the run began
    std::optional<QString> ending;  // the error box's text; none at the time limit
    // Of the run's last pass that had an estimate: x*, its standard error and
    // its tracking error (core/fit/fit_stats.h).
    std::optional<double> xStar;
    std::optional<double> xStarSe;
    std::optional<double> trackingError;
    std::optional<double> searchLoss;  // core/fit/search_loss.h
    // Whether that x* can be trusted: its pass's mark (core/fit/fit_stats.h,
    // always set with the QR solver); none where no pass gave an estimate.
    std::optional<bool> reliable;

    friend bool operator==(const SweepRow&, const SweepRow&) = default;
};

struct RunRecord;

// The row of one finished run made with the value `value`.
SweepRow SweepRowOf(const RunRecord& record, double value);

// The figures a row holds besides its value and ending, under the names the
// CSV header and the JSON use.
enum class SweepFigure { Passes, XStar, XStarSe, TrackingError, SearchLoss };
inline constexpr const char* kSweepFigureNames[] = {"passes", "x_star", "x_star_se",
                                                    "tracking_error", "search_loss"};
std::optional<SweepFigure> SweepFigureByName(const QString& name);
QString SweepFigureName(SweepFigure figure);
std::optional<double> SweepFigureOf(const SweepRow& row, SweepFigure figure);

// Runs the plan's runs on `threads` threads (0: as many as the machine has
// cores), each run's texts in `format`; the rows are in the plan's order
// whatever the number of threads. An error that is not the program's own
// (out of memory) passes through once every thread has stopped.
std::vector<SweepRow> RunSweep(const SweepPlan& plan, const NumberFormat& format, int threads = 0);

// The threads a series would use when asked for `threads` (0: the machine's cores).
int SweepThreads(int threads, int runs);

// Over the runs of a series that have an x*: how many, the mean of x*, its
// standard deviation (n - 1 in the divisor; none for fewer than two) and the
// mean of the standard errors the runs reported (over those that have one).
// Over noise seeds, the spread beside the mean se checks that se is honest.
struct SweepSpread {
    int runs = 0;
    std::optional<double> meanXStar;
    std::optional<double> sdXStar;
    std::optional<double> meanXStarSe;
};
SweepSpread SpreadOf(std::span<const SweepRow> rows);

// The name of the noise seed setting, whose series also report the spread.
inline constexpr const char* kSeedSettingName = "seed";

// A finished series, as its reports take it.
struct SweepResult {
    RunSettings settings;  // those every run shares; the swept one is the rows' value
    QString name;          // the swept setting
    std::vector<SweepRow> rows;
    NumberFormat format;                      // of the texts a report shows
    SweepFigure figure = SweepFigure::XStar;  // the figure the printed report plots

    bool OverSeeds() const { return name == QLatin1String(kSeedSettingName); }
};
