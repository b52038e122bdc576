/*
 * Computes a variant from remainders of n - 1 alone, with no table or random draw; plant.a has to
 * be set before plant.b and plant.c, which are expanded from it.
 */
#include "core/variant.h"

VariantSettings VariantOf(int n) {
    const int a = n - 1;
    VariantSettings v;
    v.number = n;
    v.maximum = a % 2 == 0;
    // Halves, quarters and eighths: every product below is exact.
    v.xOpt = 0.5 * (a % 13) - 3.0;
    v.uOpt = (a % 11) - 5.0;
    const double curvature = 0.5 * (1 + a % 7);
    v.plant.a = v.maximum ? -curvature : curvature;
    v.plant.b = -2.0 * v.plant.a * v.xOpt;
    v.plant.c = v.uOpt + v.plant.a * v.xOpt * v.xOpt;
    v.plant.lag = false;
    v.plant.drift = 0.0;
    v.startX = v.xOpt - 1.0 - 0.25 * (a % 5);
    v.noise = 0.0625;
    v.seed = static_cast<std::uint64_t>(n);
    return v;
}
