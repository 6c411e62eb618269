/*
 * Gives a vector type lengths, distances and angles; the type passes itself in as V, so results
 * come back as that type. The divisions by a length are guarded, so a zero vector gives a defined
 * result instead of NaN.
 */
#pragma once
#include <cmath>

#include "engine/math/ComponentOps.h"

namespace eng {

// Euclidean geometry shared by Vector2, Vector3 and Vector4.
template <class V>
struct VectorOps : ComponentOps<V> {
    using Base = ComponentOps<V>;

    static constexpr V zero() { return V{}; }
    static constexpr V one() { return Base::Map(V{}, [](float) { return 1.0f; }); }

    constexpr float sqrMagnitude() const { return Base::Dot(self(), self()); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero for vectors shorter than 1e-5.
    V normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? self() / m : V{};
    }
    void Normalize() { self() = normalized(); }

    static float Distance(const V& a, const V& b) { return (a - b).magnitude(); }
    static V MoveTowards(const V& current, const V& target, float maxDistance) {
        const V delta = target - current;
        const float d = delta.magnitude();
        // The d == 0 test matters for a negative maxDistance, which fails the first test. A
        // negative value moves away from target: from 0 towards 10 with -2 gives -2.
        if (d <= maxDistance || d == 0.0f) return target;
        return current + delta / d * maxDistance;
    }
    static V ClampMagnitude(const V& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Comparing squares spares short vectors the root. (3, 4) with maxLength 2 has 25 > 4 and
        // becomes (1.2, 1.6).
        if (sqr <= maxLength * maxLength) return v;
        return v / std::sqrt(sqr) * maxLength;
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float Angle(const V& from, const V& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the quotient just past 1, where acos returns NaN.
        const float cosine = Mathf::Clamp(Base::Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }

private:
    constexpr V& self() { return static_cast<V&>(*this); }
    constexpr const V& self() const { return static_cast<const V&>(*this); }
};

}  // namespace eng
