/*
 * Sums, over the samples of a run, how far the static output fell short of its optimum, times the
 * time per sample; there is no result without a quadratic term, without an optimum, or when the
 * arithmetic throws.
 */
#include "core/search_loss.h"

#include "core/errors.h"
#include "core/extended.h"
#include "core/plant.h"
#include "core/search_run.h"

std::optional<double> SearchLoss(const RunRecord& record) {
    const PlantSettings& plant = record.settings.plant;
    if (plant.a == 0.0) {
        return std::nullopt;
    }
    // +1 for a maximum, -1 for a minimum: the top is then the better output.
    const double sign = plant.a < 0.0 ? 1.0 : -1.0;
    const double tau = record.settings.timePerSample;
    try {
        double loss = 0.0;
        for (const PassRecord& pass : record.passes) {
            for (const Sample& s : pass.samples) {
                const std::optional<double> top = PlantOptimum(plant, s.t);
                if (!top) {
                    return std::nullopt;
                }
                const double best = PlantCharacteristic(plant, *top, s.t);
                const double got = PlantCharacteristic(plant, s.x, s.t);
                // With a minimum of 1, an output of 3 and tau 0.1, (1 - 3) * -1 * 0.1 adds 0.2.
                loss = Store(Ext(loss) + (Ext(best) - got) * sign * tau);
            }
        }
        return loss;
    } catch (const Exception&) {
        return std::nullopt;
    }
}
