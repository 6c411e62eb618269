/*
 * Adds named directions, a quarter turn and a signed angle to the two-component vector, whose
 * shared operations come from VectorOps.
 */
#pragma once
#include <array>

#include "engine/math/VectorOps.h"

namespace eng {

struct Vector2 : VectorOps<Vector2> {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // The order here is the index order, and a new component takes part in the shared operations
    // only once listed.
    static constexpr auto Fields() { return std::array{&Vector2::x, &Vector2::y}; }

    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Counter-clockwise quarter turn.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Degrees in [-180, 180], positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // Sign(0) is 1, so exactly opposite vectors give +180.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
};

}  // namespace eng
