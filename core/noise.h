// Measurement noise: the sensor's error ε added to each measured q, from a
// generator that gives the same numbers on every machine for the same seed.
//
// The generator is xoshiro256** (64-bit output), its four words of state filled
// by four steps of splitmix64 from the seed. ε is the Irwin-Hall sum of twelve
// uniforms less 6, approximately normal with mean 0 and variance 1: each
// uniform is the top 32 bits of one output, u = k / 2^32, and the sum of the
// twelve k is an integer below 2^36, so that ε = sum / 2^32 - 6 is computed
// exactly in double arithmetic. Only integer operations and exact IEEE 754
// operations are involved: no log, exp, sin or cos, whose results differ
// between C libraries.
//
// The first ten ε of seed 1:
//    0.79042582702822983  -0.30598188377916813   0.19178962358273566
//   -1.0649232065770775    1.4345417630393058    1.7670966906007379
//    0.61551346047781408   1.2925457716919482   -0.73445533658377826
//   -0.15709626185707748
#pragma once

#include <cstdint>

class NoiseSource {
  public:
    explicit NoiseSource(std::uint64_t seed);

    // The next ε, in [-6, 6).
    double NextEpsilon();

  private:
    std::uint64_t Next();

    std::uint64_t s_[4];
};
