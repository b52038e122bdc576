/*
 * Computes a plant whose input curve -x² + 2x + 1 drives a third-order lag, advanced by explicit
 * Euler steps of 0.5 from the rest state InitPlant sets.
 */
#include "search/plant.h"

#include "platform/extended.h"

double PlantCharacteristic(double x) {
    return Store(Ext(-1.0) * x * x + Ext(2.0) * x + 1.0);
}

void InitPlant(PlantState& state, double x) {
    state.u = PlantCharacteristic(x);
    state.q = state.u;
    state.dq = 0.0;
    state.d2q = 0.0;
}

double StepPlant(PlantState& state, double x) {
    state.u = PlantCharacteristic(x);
    // Old derivatives are kept so that each update uses pre-step values.
    const double dqOld = state.dq;
    const double d2qOld = state.d2q;
    const double d3q = Store(
        (((Ext(state.u) - Ext(0.75) * state.d2q) - Ext(1.5) * state.dq) - Ext(1.0) * state.q) /
        Ext(0.125));
    state.dq = Store(Ext(state.dq) + Ext(0.5) * d2qOld);
    state.d2q = Store(Ext(state.d2q) + Ext(0.5) * d3q);
    state.q = Store(Ext(state.q) + Ext(0.5) * dqOld);
    return state.q;
}
