#pragma once

#include <cstdint>

namespace spritegen {

// Small seeded generator (splitmix64) so that every run draws the same pictures.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint64_t Next();
    float Uniform(float lo, float hi);  // in [lo, hi)
    int Range(int lo, int hi);          // in [lo, hi)

private:
    std::uint64_t state_;
};

}  // namespace spritegen
