/*
 * Gives a tuple of floats its arithmetic, comparison, indexing and interpolation by looping over
 * the member pointers that V::Fields() returns. V derives from ComponentOps<V>, which lets
 * argument-dependent lookup find the friend operators. The basic operators hand a small lambda to
 * Zip or Map, while Dot adds up its products directly and equality is built on Dot. Nothing is
 * stored here, so Fields() alone decides which floats take part and in what order.
 */
#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace eng {

// Component-wise arithmetic shared by the float tuples (vectors, colours). V lists its
// fields with `static constexpr auto Fields()`, an array of pointers to float members.
template <class V>
struct ComponentOps {
    template <class F>
    static constexpr V Zip(const V& a, const V& b, F f) {
        // V must be default-constructible in a constant expression. A member left out of Fields()
        // keeps its default value in the result.
        V r;
        for (auto field : V::Fields()) r.*field = f(a.*field, b.*field);
        return r;
    }
    template <class F>
    static constexpr V Map(const V& a, F f) {
        V r;
        for (auto field : V::Fields()) r.*field = f(a.*field);
        return r;
    }

    friend constexpr V operator+(const V& a, const V& b) { return Zip(a, b, [](float p, float q) { return p + q; }); }
    friend constexpr V operator-(const V& a, const V& b) { return Zip(a, b, [](float p, float q) { return p - q; }); }
    friend constexpr V operator-(const V& a) { return Map(a, [](float p) { return -p; }); }
    friend constexpr V operator*(const V& a, float s) { return Map(a, [s](float p) { return p * s; }); }
    friend constexpr V operator*(float s, const V& a) { return a * s; }
    friend constexpr V operator/(const V& a, float s) { return Map(a, [s](float p) { return p / s; }); }
    friend constexpr V& operator+=(V& a, const V& b) { return a = a + b; }
    friend constexpr V& operator-=(V& a, const V& b) { return a = a - b; }
    friend constexpr V& operator*=(V& a, float s) { return a = a * s; }
    friend constexpr V& operator/=(V& a, float s) { return a = a / s; }

    // Approximate: the squared distance is below 1e-10.
    friend constexpr bool operator==(const V& a, const V& b) { return SqrDistance(a, b) < 1e-10f; }

    // Index 0 is the first entry of Fields(); an index past the end throws std::out_of_range.
    constexpr float& operator[](std::size_t i) { return self().*Field(i); }
    constexpr float operator[](std::size_t i) const { return self().*Field(i); }

    static constexpr V Scale(const V& a, const V& b) { return Zip(a, b, [](float p, float q) { return p * q; }); }
    static constexpr V Min(const V& a, const V& b) { return Zip(a, b, [](float p, float q) { return Mathf::Min(p, q); }); }
    static constexpr V Max(const V& a, const V& b) { return Zip(a, b, [](float p, float q) { return Mathf::Max(p, q); }); }
    // At t = 1 rounding can leave the result slightly off b, because b is reached as a + (b - a).
    static constexpr V LerpUnclamped(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static constexpr V Lerp(const V& a, const V& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    static constexpr float Dot(const V& a, const V& b) {
        float sum = 0.0f;
        for (auto field : V::Fields()) sum += a.*field * b.*field;
        return sum;
    }

private:
    static constexpr float SqrDistance(const V& a, const V& b) { return Dot(a - b, a - b); }
    static constexpr auto Field(std::size_t i) {
        if (i >= V::Fields().size()) throw std::out_of_range("component index out of range");
        return V::Fields()[i];
    }
    // The downcast is valid only because V itself derives from ComponentOps<V>.
    constexpr V& self() { return static_cast<V&>(*this); }
    constexpr const V& self() const { return static_cast<const V&>(*this); }
};

}  // namespace eng
