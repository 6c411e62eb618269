/*
 * Four floats that get their arithmetic from VectorOps, with z and w following the Vector3 layout.
 */
#pragma once
#include <array>

#include "engine/math/Vector3.h"
#include "engine/math/VectorOps.h"

namespace eng {

struct Vector4 : VectorOps<Vector4> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    // Lists the members in x, y, z, w order; a new component has to be added here too.
    static constexpr auto Fields() { return std::array{&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w}; }

    constexpr Vector3 xyz() const { return {x, y, z}; }
};

}  // namespace eng
