/*
 * Draws the numbered repeating pictures and hands each one to a SpriteWriter. A picture starts as
 * a fill of the full canvas and then takes its coats in order, so later shapes cover earlier ones.
 * Coats are either plane-wide distance patterns, whose period must divide the 256-pixel side, or
 * separate shapes stamped with FillTiled, whose centres may lie on or past an edge. Noise and
 * random seeds are fixed and nothing is kept between pictures, so a number gives the same picture
 * on every run.
 */
#include "tools/spritegen/SkinTextures.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "tools/spritegen/Maths.h"
#include "tools/spritegen/Noise.h"
#include "tools/spritegen/Palette.h"
#include "tools/spritegen/Rng.h"

namespace spritegen {

namespace {

using namespace palette;

constexpr float kSize = static_cast<float>(kSkinTextureSize);

// A region over the whole plane; `distance` must repeat every kSize pixels for the texture to tile.
Shape Pattern(std::function<float(Vec2)> distance) {
    // The box reaches 1e8 pixels each way, so it cuts nothing off a 256-pixel canvas and the
    // distance alone decides what is inside.
    return Shape(std::move(distance), {{-1.0e8f, -1.0e8f}, {1.0e8f, 1.0e8f}});
}

// Signed distance to the nearer edge of a band of `width` repeating every `period` pixels along `t`.
float Band(float t, float period, float width) {
    // Taking the floor keeps m in [0, period) for negative t as well. The band lies in the middle
    // of the period: with period 32 and width 16, t = 40 gives m = 8 and distance 0, an edge, and
    // t = 48 gives -8, the centre line.
    const float m = t - period * std::floor(t / period);
    return std::fabs(m - period * 0.5f) - width * 0.5f;
}

// A region where fractal noise exceeds `threshold`; `steepness` approximates pixels per unit of noise.
Shape NoiseBlobs(const Noise& noise, int cells, float threshold, float steepness, int octaves = 3) {
    // The lambda holds the noise by reference, so the Noise must outlive the Shape. Noise above
    // the threshold comes out negative, hence inside: 0.60 against 0.56 at steepness 60 gives
    // -2.4.
    return Pattern([&noise, cells, threshold, steepness, octaves](Vec2 p) {
        return (threshold - noise.Fractal(p, cells, octaves)) * steepness;
    });
}

Canvas Solid(Color color) {
    Canvas c(kSkinTextureSize, kSkinTextureSize);
    c.Fill(Shape::Everything(), color);
    return c;
}

// Horizontal bands of `band` on `base`, with a thin `line` between them.
Canvas Stripes(Color base, Color band, Color line) {
    Canvas c = Solid(base);
    c.Fill(Pattern([](Vec2 p) { return Band(p.y, 32.0f, 16.0f); }), band);
    // The band covers y from 8 to 24 in each 32 pixels. Shifting by half a period centres the line
    // on multiples of 32, midway through the strip of base colour.
    c.Fill(Pattern([](Vec2 p) { return Band(p.y + 16.0f, 32.0f, 3.0f); }), line);
    return c;
}

Canvas Dots() {
    Canvas c = Solid(kPink.Lighter(0.2f));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Odd rows move half a step right, which puts their last dot at x = 256, half over the
            // edge. The number of rows must stay even, or the stagger breaks where bottom meets
            // top.
            const Vec2 at{32.0f + 64.0f * static_cast<float>(x) + (y % 2 == 0 ? 0.0f : 32.0f),
                          32.0f + 64.0f * static_cast<float>(y)};
            c.FillTiled(Shape::Circle(at, 13.0f), kWhite);
        }
    }
    return c;
}

Canvas Camo() {
    Canvas c = Solid(Color::Hex(0x7D9A4A));
    const Noise a(11u, kSize);
    const Noise b(23u, kSize);
    const Noise d(37u, kSize);
    // Each coat has its own seed, so the patches don't line up, and a higher threshold leaves
    // smaller patches. The dark coat goes last and stays whole.
    c.Fill(NoiseBlobs(a, 4, 0.56f, 60.0f), Color::Hex(0x4E6B2E));
    c.Fill(NoiseBlobs(b, 4, 0.60f, 60.0f), Color::Hex(0xA8B878));
    c.Fill(NoiseBlobs(d, 5, 0.62f, 60.0f), Color::Hex(0x3A2E22));
    return c;
}

Canvas Checks() {
    Canvas c = Solid(kWhite);
    constexpr float kCell = 32.0f;
    c.Fill(Pattern([](Vec2 p) {
               const float fx = p.x / kCell;
               const float fy = p.y / kCell;
               // Eight cells fit across the texture; an odd number would put two cells of the same
               // colour side by side at the seam.
               const bool dark = (static_cast<int>(std::floor(fx)) + static_cast<int>(std::floor(fy))) % 2 == 0;
               const float ex = std::fabs(fx - std::round(fx)) * kCell;
               const float ey = std::fabs(fy - std::round(fy)) * kCell;
               // The nearest grid line is the nearest colour change. At (40, 10) the lines are 8
               // and 10 pixels away and the cell sum is 1, so the result is +8, outside the blue.
               const float edge = std::min(ex, ey);
               return dark ? -edge : edge;
           }),
           kBlue);
    return c;
}

Canvas Gradient() {
    Canvas c(kSkinTextureSize, kSkinTextureSize);
    // Runs down the body and back up again, so it repeats vertically as well.
    c.Fill(Shape::Everything(), Paint::Linear({0.0f, 0.0f}, {0.0f, kSize},
                                              {{0.0f, kPurple}, {0.3f, kPink}, {0.5f, kOrange}, {0.7f, kPink},
                                               {1.0f, kPurple}}));
    return c;
}

Canvas Zigzag() {
    Canvas c = Solid(kTeal);
    // Slopes are 45 degrees, so distances measured straight down are sqrt(2) too long.
    const auto zig = [](Vec2 p, float shift, float width) {
        const float m = p.x - 32.0f * std::floor(p.x / 32.0f);
        // The wave falls from 16 to 0 and climbs back every 32 pixels, so the yellow centre line
        // runs between y = 16 and y = 32. Widths are measured vertically: 20 here is about 14
        // pixels across the stroke.
        const float wave = std::fabs(m - 16.0f);
        return Band(p.y + wave + shift, 64.0f, width) * 0.7071f;
    };
    c.Fill(Pattern([zig](Vec2 p) { return zig(p, 0.0f, 20.0f); }), kYellow);
    c.Fill(Pattern([zig](Vec2 p) { return zig(p, 32.0f, 7.0f); }), kWhite);
    return c;
}

Canvas Stars() {
    Canvas c = Solid(kNavy);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Vec2 at{32.0f + 64.0f * static_cast<float>(x) + (y % 2 == 0 ? 0.0f : 32.0f),
                          32.0f + 64.0f * static_cast<float>(y)};
            // The remainder picks one of five tilts from -18 to 18 degrees in steps of 9, so
            // neighbours differ without a random generator: x = 1, y = 0 gives 2, upright.
            const float turn = Radians(static_cast<float>((x * 7 + y * 13) % 5) * 9.0f - 18.0f);
            c.FillTiled(Shape::Star(at, 5, 17.0f, 7.5f, turn).Grown(1.0f), kYellow);
            c.FillTiled(Shape::Circle(at + Vec2{32.0f, 0.0f}, 2.5f), kWhite.WithAlpha(0.8f));
        }
    }
    return c;
}

// Diagonal pink and mint bands on white, like a twisted candy stick.
Canvas CandySwirl() {
    Canvas c = Solid(kWhite);
    // Bands run along x + y; a period that divides the texture size keeps the tiling.
    c.Fill(Pattern([](Vec2 p) { return Band(p.x + p.y, 64.0f, 30.0f) * 0.7071f; }), kPink);
    // Half a period away from the pink. In x + y pink covers 17 to 47 and mint -5 to 5, which
    // leaves equal white gaps of 12 between them.
    c.Fill(Pattern([](Vec2 p) { return Band(p.x + p.y + 32.0f, 64.0f, 10.0f) * 0.7071f; }), Color::Hex(0x7FE0C0));
    return c;
}

// Lemon slices on a pale lime ground.
Canvas LemonZest() {
    Canvas c = Solid(Color::Hex(0xEAF7B0));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Vec2 at{32.0f + 64.0f * static_cast<float>(x) + (y % 2 == 0 ? 0.0f : 32.0f),
                          32.0f + 64.0f * static_cast<float>(y)};
            // Rind, pith and flesh are stacked discs, so they must be drawn from largest to
            // smallest.
            c.FillTiled(Shape::Circle(at, 24.0f), kYellow.Darker(0.12f));
            c.FillTiled(Shape::Circle(at, 20.5f), kCream);
            c.FillTiled(Shape::Circle(at, 18.0f), kYellow);
            for (int k = 0; k < 6; ++k) {
                const float a = Radians(30.0f + 60.0f * static_cast<float>(k));
                // The ribs end at 16 plus their 1.4 radius, just inside the flesh at 18, so they
                // don't run into the pith ring.
                const Vec2 tip = at + Vec2{std::cos(a), std::sin(a)} * 16.0f;
                c.FillTiled(Shape::Capsule(at, tip, 1.4f), kCream);
            }
            c.FillTiled(Shape::Circle(at, 3.0f), kCream);
        }
    }
    return c;
}

// Wavy coral and teal bands with white foam lines.
Canvas CoralReef() {
    Canvas c = Solid(Color::Hex(0xFF7F6E));
    // One wave takes 64 pixels, four to the texture. The slope makes this value change up to 1.33
    // times faster than true distance, and the factor 0.8 below is a compromise between crests (1)
    // and steepest flanks (0.75).
    const auto wave = [](Vec2 p) { return p.y + 9.0f * std::sin(p.x * 2.0f * kPi / 64.0f); };
    c.Fill(Pattern([wave](Vec2 p) { return Band(wave(p), 64.0f, 22.0f) * 0.8f; }), kTeal);
    c.Fill(Pattern([wave](Vec2 p) { return Band(wave(p) + 16.0f, 64.0f, 4.0f) * 0.8f; }), kWhite.WithAlpha(0.85f));
    c.Fill(Pattern([wave](Vec2 p) { return Band(wave(p) + 40.0f, 64.0f, 6.0f) * 0.8f; }), Color::Hex(0xFFB199));
    return c;
}

Canvas Galaxy() {
    Canvas c(kSkinTextureSize, kSkinTextureSize);
    const Noise cloud(97u, kSize);
    const Color deep = Color::Hex(0x1B1040);
    const Color violet = Color::Hex(0x6A2C91);
    const Color blue = Color::Hex(0x2F5FD0);
    c.Fill(Shape::Everything(), Paint(Paint::ColorFn([&](Vec2 p) {
               const float a = cloud.Fractal(p, 3, 4);
               // The offset reads the same noise elsewhere, so blue doesn't simply follow violet;
               // whole-texture periodicity keeps it tiling.
               const float b = cloud.Fractal(p + Vec2{91.0f, 37.0f}, 4, 3);
               return deep.Mix(violet, SmoothStep(0.4f, 0.75f, a)).Mix(blue, 0.6f * SmoothStep(0.5f, 0.8f, b));
           })));
    // Both loops draw from this one sequence, so changing the number of small stars or the draws
    // per star also moves the large ones.
    Rng rng(3u);
    for (int i = 0; i < 70; ++i) {
        const Vec2 at{rng.Uniform(0.0f, kSize), rng.Uniform(0.0f, kSize)};
        c.FillTiled(Shape::Circle(at, rng.Uniform(0.6f, 1.6f)), kWhite.WithAlpha(rng.Uniform(0.5f, 1.0f)));
    }
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{rng.Uniform(0.0f, kSize), rng.Uniform(0.0f, kSize)};
        c.FillTiled(Shape::Star(at, 4, 7.0f, 1.6f), kWhite);
    }
    return c;
}

}  // namespace

std::string SkinName(int number) { return (number < 10 ? "skin_0" : "skin_") + std::to_string(number); }

// The numbers, not the order of the functions above, fix which picture a skin gets: 8 is
// CandySwirl and 9 is Stars. Raising kSkinCount without adding a case makes DrawSkinTextures throw
// when it reaches the new number.
Canvas DrawSkinTexture(int number) {
    // In catalogue order: each picture is what its entry's name says.
    switch (number) {
        case 1: return Stripes(kCream, kRed, kRed.Lighter(0.55f));
        case 2: return Stripes(kWhite, kNavy, kCyan);
        case 3: return Dots();
        case 4: return Camo();
        case 5: return Checks();
        case 6: return Gradient();
        case 7: return Zigzag();
        case 8: return CandySwirl();
        case 9: return Stars();
        case 10: return LemonZest();
        case 11: return CoralReef();
        case 12: return Galaxy();
        default: throw std::out_of_range("no skin texture " + std::to_string(number));
    }
}

void DrawSkinTextures(SpriteWriter& out) {
    for (int i = 1; i <= kSkinCount; ++i) {
        out.Write("Sprites/Skins/" + SkinName(i), DrawSkinTexture(i));
    }
}

}  // namespace spritegen
