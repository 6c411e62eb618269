#include "tools/spritegen/WheelSprites.h"

#include "tools/spritegen/IconStyle.h"
#include "tools/spritegen/Maths.h"
#include "tools/spritegen/Palette.h"

namespace spritegen {

namespace {

using namespace palette;

constexpr int kWheelSize = 512;
constexpr int kSegments = 8;
constexpr float kHalfSegment = 180.0f / kSegments;

// One eighth of the wheel with its point on the picture's centre, facing up, so that segment i
// is this picture turned by i * 45 degrees about its centre.
void Segment(SpriteWriter& out) {
    Canvas c(kWheelSize, kWheelSize);
    const Vec2 centre = c.Centre();
    const Shape wedge = Shape::Wedge(centre, 250.0f, Radians(-kHalfSegment), Radians(kHalfSegment));
    c.Fill(wedge, Paint::Radial(centre, 250.0f, kWhite, Color::Grey(0.84f)));
    // Soft shade along the straight sides, so neighbouring segments part cleanly.
    const Shape inner = Shape::Wedge(centre, 250.0f, Radians(-kHalfSegment + 1.2f), Radians(kHalfSegment - 1.2f));
    c.Fill(wedge - inner, Color::Grey(0.62f));
    out.Write("Sprites/wheel_segment", c);
}

void Rim(SpriteWriter& out) {
    Canvas c(kWheelSize, kWheelSize);
    const Vec2 centre = c.Centre();
    const Shape ring = Shape::Circle(centre, 252.0f) - Shape::Circle(centre, 226.0f);
    c.Shadow(Shape::Circle(centre, 226.0f).Outline(3.0f), {0.0f, 3.0f}, 6.0f, kInk.WithAlpha(0.45f));
    c.Fill(ring.Grown(1.5f), kInk);
    c.Fill(ring.Grown(-2.5f), Paint::Linear({0.0f, 4.0f}, {0.0f, 508.0f}, kGold.Lighter(0.25f), kOrange.Darker(0.1f)));
    c.Fill(Shape::Circle(centre, 239.0f).Outline(1.2f), kGold.Darker(0.25f).WithAlpha(0.7f));
    // Lamps round the rim: alternately lit and dim.
    constexpr int kLamps = 16;
    for (int i = 0; i < kLamps; ++i) {
        const float angle = Radians(360.0f * static_cast<float>(i) / kLamps + kHalfSegment);
        const Vec2 at = centre + Vec2::FromCompass(angle) * 239.0f;
        const bool lit = i % 2 == 0;
        if (lit) {
            c.Fill(Shape::Circle(at, 14.0f), kYellow.Lighter(0.5f).WithAlpha(0.55f), 6.0f);
        }
        c.Fill(Shape::Circle(at, 7.5f), kInk.WithAlpha(0.8f));
        c.Fill(Shape::Circle(at, 6.0f), lit ? kCream : kGold.Darker(0.15f));
        c.Fill(Shape::Circle(at - Vec2{1.8f, 1.8f}, 2.0f), kWhite.WithAlpha(lit ? 1.0f : 0.5f));
    }
    out.Write("Sprites/wheel_rim", c);
}

void Hub(SpriteWriter& out) {
    Canvas c(128, 128);
    IconStyle s(c);
    const Shape cap = Shape::Circle(c.Centre(), 44.0f);
    s.Silhouette(cap);
    s.Part(cap, kGold);
    const Shape star = Shape::Star(c.Centre(), 5, 24.0f, 11.0f);
    s.Ink(star.Grown(3.0f), 0.35f);
    s.Flat(star, kWhite);
    out.Write("Sprites/wheel_hub", c);
}

// Hangs over the top of the wheel, pointing down at the winning segment.
void Pointer(SpriteWriter& out) {
    Canvas c(128, 160);
    IconStyle s(c);
    const Vec2 head{64.0f, 52.0f};
    const Shape pin = Shape::Circle(head, 36.0f) |
                      Shape::Polygon({head + Vec2{-31.0f, 18.0f}, {64.0f, 146.0f}, head + Vec2{31.0f, 18.0f}});
    s.Silhouette(pin);
    s.Part(pin, kRed);
    s.OutlinedPart(Shape::Circle(head, 13.0f), kCream);
    out.Write("Sprites/wheel_pointer", c);
}

}  // namespace

void DrawWheelSprites(SpriteWriter& out) {
    Segment(out);
    Rim(out);
    Hub(out);
    Pointer(out);
}

}  // namespace spritegen
