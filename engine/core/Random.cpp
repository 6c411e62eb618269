/*
 * Draws come from one generator with a fixed starting seed, so the same calls in the same order
 * repeat the same values until InitState reseeds it.
 */
#include "engine/core/Random.h"

#include <random>

namespace eng {
namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{5489u};
    return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::Next() { return static_cast<uint32_t>(Generator()()); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits since the span may not fit an int: from -2147483648 to 2147483647 it is
    // 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> dist(0, span - 1);
    return static_cast<int>(minInclusive + static_cast<int64_t>(dist(Generator())));
}

float Random::value() {
    // Both ends included: divide by the largest draw.
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace eng
