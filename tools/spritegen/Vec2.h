#pragma once

#include <cmath>

#include "tools/spritegen/Maths.h"

namespace spritegen {

// 2D point in pixel space: x to the right, y down.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }

    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr float Cross(Vec2 o) const { return x * o.y - y * o.x; }
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        const float len = Length();
        return len > 0.0f ? *this / len : Vec2{};
    }
    // Rotates clockwise on screen (y down) by the angle in radians.
    Vec2 Rotated(float angle) const {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return {x * c - y * s, x * s + y * c};
    }
    // Unit vector at a compass angle: 0 points up, angles grow clockwise.
    static Vec2 FromCompass(float angle) { return {std::sin(angle), -std::cos(angle)}; }
};

}  // namespace spritegen
