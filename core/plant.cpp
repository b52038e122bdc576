#include "core/plant.h"

#include "core/extended.h"

namespace {

const PlantSettings kDefaultPlant;

}  // namespace

double PlantCharacteristic(const PlantSettings& plant, double x) {
    return Store(Ext(plant.a) * x * x + Ext(plant.b) * x + plant.c);
}

void InitPlant(const PlantSettings& plant, PlantState& state, double x) {
    state.u = PlantCharacteristic(plant, x);
    state.q = state.u;
    state.dq = 0.0;
    state.d2q = 0.0;
}

double StepPlant(const PlantSettings& plant, PlantState& state, double x, double step) {
    state.u = PlantCharacteristic(plant, x);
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
