/*
 * Converts colours between float channels, bytes, HSV, hex text and the sRGB and linear curves.
 * Hex output goes through the Color32 conversion and so shares its clamping and rounding, while
 * FromHex divides bytes by 255 to get back to floats. The functions keep no state.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <initializer_list>

namespace eng {
namespace {
// Clamping comes before the cast, so 1.2 gives 255 rather than wrapping round; 0.2 gives 51.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string HexBytes(std::initializer_list<uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s = "#";
    for (uint8_t byte : bytes) {
        s += kDigits[byte >> 4];
        s += kDigits[byte & 0xF];
    }
    return s;
}

// The sRGB curve: a straight line near black and a power curve above it. The two thresholds are
// the same point seen from either side, as 0.04045 / 12.92 is about 0.0031308, so change them
// together.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }
}  // namespace

Color::operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float max = c.maxColorComponent();
    const float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; returning 0 here also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    // Exact comparison works because max is a copy of one of the channels. On a tie the earlier
    // branch wins.
    if (max == c.r) {
        sixths = (c.g - c.b) / delta;
    } else if (max == c.g) {
        sixths = 2.0f + (c.b - c.r) / delta;
    } else {
        sixths = 4.0f + (c.r - c.g) / delta;
    }
    // The red branch can go negative, and Repeat wraps it: (1, 0, 0.5) gives -0.5 sixths, which
    // ends up as a hue of about 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v) {
    const float sixths = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The cap keeps the sector in range should rounding bring sixths up to 6.
    const int sector = Mathf::Min(static_cast<int>(sixths), 5);
    const float f = sixths - static_cast<float>(sector);
    // p is the lowest channel, q falls across the sector and t rises. Hue 0.25 with s = v = 1 is
    // 1.5 sixths: sector 1, f = 0.5, q = 0.5, giving (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

bool Color::FromHex(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const std::size_t width = n <= 4 ? 1 : 2;
    // Alpha starts at 1, so the forms without alpha digits come out opaque.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i * width < n; ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int d = HexDigit(digits[i * width + k]);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        // A single digit stands for itself twice: "#F80" is "#FF8800".
        if (width == 1) value *= 17;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    // Written only once all digits have parsed, which keeps out untouched on failure.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::ToHex() const {
    const Color32 c = *this;
    return HexBytes({c.r, c.g, c.b, c.a});
}

std::string Color::ToHexRGB() const {
    const Color32 c = *this;
    return HexBytes({c.r, c.g, c.b});
}

Color Color::linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
Color Color::gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

}  // namespace eng
