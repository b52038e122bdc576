#include "core/plant.h"

#include <cmath>
#include <limits>

#include "core/extended.h"

namespace {

const PlantSettings kDefaultPlant;

}  // namespace

double PlantCharacteristic(const PlantSettings& plant, double x, double t) {
    if (plant.drift == 0.0) {
        return Store(Ext(plant.a) * x * x + Ext(plant.b) * x + plant.c);
    }
    const Ext shifted = Ext(x) - Ext(plant.drift) * t;
    return Store(Ext(plant.a) * shifted * shifted + Ext(plant.b) * shifted + plant.c);
}

std::optional<double> PlantOptimum(const PlantSettings& plant, double t) {
    if (plant.a == 0.0) {
        return std::nullopt;
    }
    const long double top = -static_cast<long double>(plant.b) / (2.0L * plant.a) +
                            static_cast<long double>(plant.drift) * t;
    if (!std::isfinite(top) || std::fabs(top) > std::numeric_limits<double>::max()) {
        return std::nullopt;
    }
    return static_cast<double>(top);
}

std::optional<double> TrackingError(const PlantSettings& plant, double xStar, double t) {
    const std::optional<double> top = PlantOptimum(plant, t);
    if (!top) {
        return std::nullopt;
    }
    const long double error = static_cast<long double>(xStar) - *top;
    if (std::fabs(error) > std::numeric_limits<double>::max()) {
        return std::nullopt;
    }
    return static_cast<double>(error);
}

void InitPlant(const PlantSettings& plant, PlantState& state, double x) {
    state.u = PlantCharacteristic(plant, x);
    state.q = state.u;
    state.dq = 0.0;
    state.d2q = 0.0;
}

double StepPlant(const PlantSettings& plant, PlantState& state, double x, double step, double t) {
    state.u = PlantCharacteristic(plant, x, t);
    if (!plant.lag) {
        state.q = state.u;
        return state.q;
    }
    const double dqOld = state.dq;
    const double d2qOld = state.d2q;
    const double d3q =
        Store((((Ext(state.u) - Ext(plant.d2) * state.d2q) - Ext(plant.d1) * state.dq) -
               Ext(plant.d0) * state.q) /
              Ext(plant.d3));
    state.dq = Store(Ext(state.dq) + Ext(step) * d2qOld);
    state.d2q = Store(Ext(state.d2q) + Ext(step) * d3q);
    state.q = Store(Ext(state.q) + Ext(step) * dqOld);
    return state.q;
}

double PlantCharacteristic(double x) {
    return PlantCharacteristic(kDefaultPlant, x);
}

void InitPlant(PlantState& state, double x) {
    InitPlant(kDefaultPlant, state, x);
}

double StepPlant(PlantState& state, double x) {
    return StepPlant(kDefaultPlant, state, x, kDefaultPlantStep);
}
