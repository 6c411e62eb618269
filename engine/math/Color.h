#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color32.h"
#include "engine/math/ComponentOps.h"

namespace eng {

// Linear-blend RGBA with float channels, nominally in [0, 1].
struct Color : ComponentOps<Color> {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    constexpr Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}  // NOLINT
    // Channels clamped to [0, 1] and rounded to the nearest step.
    operator Color32() const;  // NOLINT: implicit on purpose

    static constexpr auto Fields() { return std::array{&Color::r, &Color::g, &Color::b, &Color::a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
    // A warm yellow (235/255 green, 4/255 blue) rather than pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Channel-wise product (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) { return Scale(x, y); }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // Hue, saturation and value all in [0, 1].
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);

    // Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case). On a
    // malformed string returns false and leaves out alone.
    static bool FromHex(std::string_view text, Color& out);
    // "#RRGGBBAA" (upper case).
    std::string ToHex() const;
    // "#RRGGBB".
    std::string ToHexRGB() const;

    // sRGB <-> linear on the colour channels; alpha is kept.
    Color linear() const;
    Color gamma() const;
};

}  // namespace eng
