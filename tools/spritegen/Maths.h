/*
 * Small numeric helpers for angles, soft ramps and tiling indices.
 */
#pragma once

#include <algorithm>

namespace spritegen {

constexpr float kPi = 3.14159265358979f;

constexpr float Radians(float degrees) { return degrees * kPi / 180.0f; }

// The edges must differ, since their difference is the divisor. With edges 0 and 1, an input of
// 0.25 gives 0.15625.
inline float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// v modulo n, always in [0, n).
inline int WrapIndex(int v, int n) {
    // In C++ the remainder takes the sign of v: -1 % 4 is -1, which the next line turns into 3. n
    // must be positive.
    v %= n;
    return v < 0 ? v + n : v;
}

}  // namespace spritegen
