/*
 * Expands a seed into generator state and turns the generator's output into noise values. Each
 * draw advances that state, so a value depends on the seed and on how many were drawn before it.
 */
#include "core/noise.h"

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

NoiseSource::NoiseSource(std::uint64_t seed) {
    for (std::uint64_t& word : s_) {
        word = SplitMix64(seed);
    }
}

std::uint64_t NoiseSource::Next() {
    const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the order of these updates is part of the sequence.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
}

double NoiseSource::NextEpsilon() {
    std::uint64_t sum = 0;
    for (int i = 0; i < 12; ++i) {
        sum += Next() >> 32;
    }
    // sum < 12 * 2^32 < 2^36: the conversion, the scaling and the subtraction are exact.
    return static_cast<double>(sum) * 0x1p-32 - 6.0;
}
