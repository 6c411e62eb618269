#pragma once
#include <cstdint>

namespace eng {

// The game's one uniform generator. Integers are drawn in [min, max), floats in [min, max].
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
    // Raw 32-bit draw, for code that needs its own distribution.
    static uint32_t Next();
};

}  // namespace eng
