/*
 * Generates a number sequence fixed by the seed. Each draw, of whichever kind, advances the one
 * shared state, so adding or reordering draws changes all later results.
 */
#include "tools/spritegen/Rng.h"

namespace spritegen {

Rng::Rng(std::uint64_t seed) : state_(seed) {}

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Uniform(float lo, float hi) {
    // Keeps the top 24 bits, which a float holds exactly, so t stays below 1.
    const float t = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * t;
}

int Rng::Range(int lo, int hi) {
    // hi must be greater than lo; equal bounds would divide by zero.
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo));
}

}  // namespace spritegen
