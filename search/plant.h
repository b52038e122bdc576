// The simulated plant: a static characteristic u = -x^2 + 2x + 1 followed by a
// third-order lag 0.125 q''' + 0.75 q'' + 1.5 q' + q = u, stepped by explicit
// Euler with step 0.5. With these constants q repeats u with a delay of exactly
// two steps: after InitPlant(s, 0.5), any two steps leave q at 1.75.
#pragma once

struct PlantState {
    double u;
    double q;
    double dq;
    double d2q;
};

double PlantCharacteristic(double x);
void InitPlant(PlantState& state, double x);
// Advances one step with the new input x; returns the new q.
double StepPlant(PlantState& state, double x);
