/*
 * Makes colours from packed hex or grey values and blends them linearly, with lightening and
 * darkening done as mixes towards white or black that keep the alpha.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace spritegen {

// Straight (not premultiplied) RGBA colour with components in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color Grey(float v, float alpha = 1.0f) { return {v, v, v, alpha}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // At t = 0 this gives the colour itself and at 1 gives `o`. Nothing is clamped, so t outside
    // that range can push components beyond [0, 1].
    constexpr Color Mix(Color o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr Color Lighter(float t) const { return Mix(Color{1.0f, 1.0f, 1.0f, a}, t); }
    constexpr Color Darker(float t) const { return Mix(Color{0.0f, 0.0f, 0.0f, a}, t); }
};

}  // namespace spritegen
