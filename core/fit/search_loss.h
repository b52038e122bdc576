// The search loss of a run: the output given up by searching instead of holding
// x at the top of the characteristic all along,
//
//   loss = sum over the run's samples of (u(x_opt(t_k), t_k) - u(x_k, t_k)) * tau
//
// x_k the input the plant received for sample k, t_k that sample's time, u the
// static characteristic with its drift at t_k (core/plant.h) and tau the time
// per sample. For a characteristic with a minimum (A > 0) the difference is
// turned round, so that the loss is never below zero either way. The measured
// noise takes no part: u is the plant's own.
//
// Each term is formed in checked extended arithmetic and added to a running sum
// held as a double. With u = -x^2 + 2x + 1, samples at x = 0.8 and 1.1 and
// tau = 0.5: ((2 - 1.96) + (2 - 1.99)) * 0.5 = 0.025.
#pragma once

#include <optional>
#include <span>

#include "core/plant.h"

struct RunRecord;

// What the plant received at one sample: the sample's time and its input x.
struct PlantInput {
    double t = 0.0;
    double x = 0.0;
};

// The loss summed sample by sample as a run goes, in the order of its samples:
// the same sum as SearchLoss over the inputs all at once.
class SearchLossSum {
  public:
    SearchLossSum(const PlantSettings& plant, double tau);
    void Add(const PlantInput& in);
    // None for A = 0 (no top), a top beyond the range of a double, or
    // arithmetic that faulted; 0 before any sample.
    std::optional<double> Total() const { return failed_ ? std::nullopt : std::optional(loss_); }

  private:
    PlantSettings plant_;
    double tau_;
    double sign_;  // +1 for a maximum, -1 for a minimum: the top is then the better output
    double loss_ = 0.0;
    bool failed_;
};

// None for A = 0 (no top), a top beyond the range of a double, or arithmetic
// that faults; 0 for a run without a sample.
std::optional<double> SearchLoss(const PlantSettings& plant, double tau,
                                 std::span<const PlantInput> inputs);
// The same for every sample of a run of the fit method.
std::optional<double> SearchLoss(const RunRecord& record);
