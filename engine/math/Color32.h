#pragma once
#include <cstdint>

namespace eng {

// 8-bit RGBA, as stored in textures and vertex colours.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}

    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace eng
