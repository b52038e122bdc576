#include "core/fit/search_loss.h"

#include <vector>

#include "core/errors.h"
#include "core/extended.h"
#include "core/fit/search_run.h"
#include "core/plant.h"

std::optional<double> SearchLoss(const PlantSettings& plant, double tau,
                                 std::span<const PlantInput> inputs) {
    if (plant.a == 0.0) {
        return std::nullopt;
    }
    // +1 for a maximum, -1 for a minimum: the top is then the better output.
    const double sign = plant.a < 0.0 ? 1.0 : -1.0;
    try {
        double loss = 0.0;
        for (const PlantInput& in : inputs) {
            const std::optional<double> top = PlantOptimum(plant, in.t);
            if (!top) {
                return std::nullopt;
            }
            const double best = PlantCharacteristic(plant, *top, in.t);
            const double got = PlantCharacteristic(plant, in.x, in.t);
            loss = Store(Ext(loss) + (Ext(best) - got) * sign * tau);
        }
        return loss;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::optional<double> SearchLoss(const RunRecord& record) {
    std::vector<PlantInput> inputs;
    for (const PassRecord& pass : record.passes) {
        for (const Sample& s : pass.samples) {
            inputs.push_back({s.t, s.x});
        }
    }
    return SearchLoss(record.settings.plant, record.settings.timePerSample, inputs);
}
