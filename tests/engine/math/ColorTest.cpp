/*
 * Checks colour conversions between hex text, HSV, bytes and floats, then arithmetic and the gamma
 * curve. Many cases run a value there and back, so an error in one direction shows as a
 * difference. Clamping is tested at the borders where it applies, and sums are shown to go without
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "MathTestUtil.h"

using eng::Color;
using eng::Color32;

namespace {

TEST(Color, FromHexAcceptsTheFourForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    // In the short forms each digit is doubled, so 8 becomes 0x88 = 136, while the long forms read
    // 80 as 128. Without alpha digits the alpha is 1.
    const Case cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},  {"#ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#F80", {1, 136 / 255.0f, 0, 1}},     {"#F808", {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {"#000000", Color::black()},           {"#00000000", Color::clear()},
    };
    for (const auto& c : cases) {
        Color out;
        ASSERT_TRUE(Color::FromHex(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(Color, FromHexRejectsMalformedTextAndKeepsOutput) {
    const char* bad[] = {"", "#", "FF8000", "#FF800", "#FF80000", "#GG0000", "#FF 000", "#FF8000AA0", "##FF8000"};
    for (const char* text : bad) {
        // Starts as a colour that none of the texts describes, so a partly written result would
        // show.
        Color out = Color::magenta();
        EXPECT_FALSE(Color::FromHex(text, out)) << text;
        EXPECT_EQ(out, Color::magenta()) << text;
    }
}

TEST(Color, HexRoundTrip) {
    const char* texts[] = {"#FF8000FF", "#12345678", "#00000000", "#ABCDEF01"};
    for (const char* text : texts) {
        Color c;
        ASSERT_TRUE(Color::FromHex(text, c));
        // Only eight-digit upper-case texts can come back unchanged, because ToHex writes that
        // form.
        EXPECT_EQ(c.ToHex(), text);
    }
    EXPECT_EQ(Color::red().ToHexRGB(), "#FF0000");
    // 2 is cut to FF and -1 to 00; 0.5 × 255 = 127.5 rounds up to 128, which is 80.
    EXPECT_EQ((Color{2.0f, -1.0f, 0.5f, 1.0f}).ToHex(), "#FF0080FF");
}

TEST(Color, HsvKnownValuesAndRoundTrip) {
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(Color::cyan(), h, s, v);
    EXPECT_NEAR(h, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    Color::RGBToHSV(Color::gray(), h, s, v);
    // Gray has no hue of its own, so hue and saturation are defined as 0.
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(Color::HSVToRGB(2.0f / 3.0f, 1, 1), Color::blue());
    // Hue is a circle: 1 is the same as 0 and gives red.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());

    // 0.25 is exact in binary, so each loop reaches 1.0 and the three together cover 125 colours.
    for (float r = 0; r <= 1.0f; r += 0.25f) {
        for (float g = 0; g <= 1.0f; g += 0.25f) {
            for (float b = 0; b <= 1.0f; b += 0.25f) {
                const Color c{r, g, b};
                Color::RGBToHSV(c, h, s, v);
                EXPECT_GE(h, 0.0f);
                EXPECT_LT(h, 1.0f);
                EXPECT_EQ(Color::HSVToRGB(h, s, v), c) << r << " " << g << " " << b;
            }
        }
    }
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    const Color32 c = Color{1.0f, 0.5f, -0.2f, 1.7f};
    EXPECT_EQ(c, (Color32{255, 128, 0, 255}));
    // 51 / 255 is 0.2 and 102 / 255 is 0.4.
    const Color back = Color32{51, 102, 0, 255};
    EXPECT_EQ(back, (Color{0.2f, 0.4f, 0.0f, 1.0f}));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    // Adding does not clamp: the alphas 1 + 1 stay 2.
    EXPECT_EQ(Color::red() + Color::blue(), (Color{1, 0, 1, 2}));
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // A factor above 1 is clamped, so 2 stops at the end colour.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color{}.a, 1.0f);
    const Color mid{0.2f, 0.5f, 0.8f, 0.3f};
    EXPECT_EQ(mid.linear().gamma(), mid);
    // The sRGB curve maps 0.5 to about 0.214, which a plain power of 2.2 would miss by more than
    // the tolerance permits only if it gave a value outside 0.213 to 0.215.
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.214f, 1e-3f);
}

}  // namespace
