/*
 * Adds up, sample by sample, how far the plant's output stayed from its best value; both
 * SearchLoss forms feed the same SearchLossSum, so their totals agree for equal inputs.
 */
#include "core/fit/search_loss.h"

#include "core/errors.h"
#include "core/extended.h"
#include "core/fit/search_run.h"
#include "core/plant.h"

// A zero A fails the sum from the start, before any sample.
SearchLossSum::SearchLossSum(const PlantSettings& plant, double tau)
    : plant_(plant), tau_(tau), sign_(plant.a < 0.0 ? 1.0 : -1.0), failed_(plant.a == 0.0) {}

void SearchLossSum::Add(const PlantInput& in) {
    if (failed_) {
        return;
    }
    try {
        const std::optional<double> top = PlantOptimum(plant_, in.t);
        if (!top) {
            failed_ = true;
            return;
        }
        const double best = PlantCharacteristic(plant_, *top, in.t);
        const double got = PlantCharacteristic(plant_, in.x, in.t);
        // With a minimum of 1, an output of 3 and tau 0.5, the term is (1 - 3) * -1 * 0.5 = 1.
        loss_ = Store(Ext(loss_) + (Ext(best) - got) * sign_ * tau_);
    } catch (const Exception&) {
        // Failure is final: later samples are skipped and Total gives none, not a partial sum.
        failed_ = true;
    }
}

std::optional<double> SearchLoss(const PlantSettings& plant, double tau,
                                 std::span<const PlantInput> inputs) {
    SearchLossSum sum(plant, tau);
    for (const PlantInput& in : inputs) {
        sum.Add(in);
    }
    return sum.Total();
}

std::optional<double> SearchLoss(const RunRecord& record) {
    SearchLossSum sum(record.settings.plant, record.settings.timePerSample);
    for (const PassRecord& pass : record.passes) {
        for (const Sample& s : pass.samples) {
            sum.Add({s.t, s.x});
        }
    }
    return sum.Total();
}
