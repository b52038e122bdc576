// A lab work's variants: variant n (1 to 999) fixes the plant and the run's
// start, so that every student of a class searches a top of their own. The
// rule is the program's own and never changes for a given number: a protocol
// written with one version reads the same plant with every later one.
//
// With a = n - 1:
//   x_opt   = 0.5 * (a mod 13) - 3            the top, -3 to 3
//   u_opt   = (a mod 11) - 5                  its height, -5 to 5
//   |A|     = 0.5 * (1 + a mod 7)             the curvature, 0.5 to 3.5
//   A       = -|A| for even a (a maximum), +|A| for odd a (a minimum)
//   B       = -2 A x_opt,  C = u_opt + A x_opt^2   (u = A (x - x_opt)^2 + u_opt)
//   start x = x_opt - 1 - 0.25 * (a mod 5)    1 to 2 below the top
//   no lag (q follows u at once), no drift, noise 0.0625, seed n
//
// Every number is a short decimal held exactly as a double. Since 13, 11 and
// 7 share no factor and 13 * 11 * 7 = 1001 > 999, no two variants share
// (x_opt, u_opt, |A|), and neighbours always differ in x_opt and in the kind
// of extremum. The lab's settings are the program's defaults: the first pass
// takes x from start x + 0.3 to start x + 3 past the top, and its fit finds
// the top within the noise: x* within 0.15 of x_opt (0.12 at worst; the
// variants' test checks every one). The settings table applies a variant
// (ApplyVariant() in core/settings.h).
//
//   VariantOf(1) -> maximum at x_opt = -3, u_opt = -5: A = -0.5, B = -3, C = -9.5,
//                   start x = -4
#pragma once

#include <cstdint>

#include "core/plant.h"

inline constexpr int kMaxVariant = 999;

// What variant n fixes, and its true top.
struct VariantSettings {
    int number = 0;
    bool maximum = true;  // A < 0
    double xOpt = 0.0;    // the top of the characteristic
    double uOpt = 0.0;    // its height
    PlantSettings plant;  // A, B, C; lag off; drift 0
    double startX = 0.0;
    double noise = 0.0;
    std::uint64_t seed = 1;
};

// The variant `n`, 1 to kMaxVariant.
VariantSettings VariantOf(int n);
