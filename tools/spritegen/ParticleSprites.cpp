/*
 * Draws a set of white textures, each on a fresh canvas that is filled in layers and then handed
 * to the writer under its own name. The drawing functions share only constants and helpers, so one
 * can be changed without affecting the others. Brightness is carried mainly by alpha, leaving the
 * colour free for tinting.
 */
#include "tools/spritegen/ParticleSprites.h"

#include <cmath>
#include <string>

#include "tools/spritegen/Maths.h"
#include "tools/spritegen/Motifs.h"
#include "tools/spritegen/Noise.h"
#include "tools/spritegen/Palette.h"

namespace spritegen {

namespace {

using palette::kWhite;

constexpr int kSize = 128;
// The middle of a square canvas of kSize; the two must change together.
const Vec2 kCentre{64.0f, 64.0f};

// White whose alpha falls from `core` at the centre to nothing at `radius`.
Paint Falloff(Vec2 centre, float radius, float core = 1.0f) {
    return Paint(Paint::ColorFn([centre, radius, core](Vec2 p) {
        // Squaring makes the glow fade quickly and flatten out at the rim: halfway out, alpha is a
        // quarter of the core value.
        const float t = std::clamp(1.0f - (p - centre).Length() / radius, 0.0f, 1.0f);
        return kWhite.WithAlpha(core * t * t);
    }));
}

void Save(SpriteWriter& out, const std::string& name, const Canvas& canvas) {
    out.Write("Sprites/Particles/" + name, canvas);
}

void SoftDot(SpriteWriter& out) {
    Canvas c(kSize, kSize);
    // The circle and the falloff share one radius, so alpha is already zero where the shape ends
    // and no rim shows.
    c.Fill(Shape::Circle(kCentre, 62.0f), Falloff(kCentre, 62.0f));
    Save(out, "soft_dot", c);
}

void Spark(SpriteWriter& out) {
    // A streak along x, for particles stretched along their motion.
    Canvas c(kSize, 32);
    const Vec2 centre = c.Centre();
    // A faint, wide glow goes underneath; the thin opaque diamond on top tapers to a point at both
    // ends.
    c.Fill(Shape::Capsule(centre - Vec2{52.0f, 0.0f}, centre + Vec2{52.0f, 0.0f}, 4.0f), kWhite.WithAlpha(0.45f),
           7.0f);
    c.Fill(Shape::Polygon({centre - Vec2{58.0f, 0.0f}, centre - Vec2{0.0f, 3.5f}, centre + Vec2{58.0f, 0.0f},
                           centre + Vec2{0.0f, 3.5f}}),
           kWhite);
    Save(out, "spark", c);
}

void Star(SpriteWriter& out) {
    Canvas c(kSize, kSize);
    c.Fill(Shape::Circle(kCentre, 60.0f), Falloff(kCentre, 60.0f, 0.45f));
    // A five-pointed star reaches 44 up but only about 36 down, so it is moved down by 3 to look
    // centred. Growing it by 3 rounds the tips.
    c.Fill(Shape::Star(kCentre + Vec2{0.0f, 3.0f}, 5, 44.0f, 19.0f).Grown(3.0f), kWhite);
    Save(out, "star", c);
}

void Twinkle(SpriteWriter& out) {
    Canvas c(kSize, kSize);
    c.Fill(Shape::Circle(kCentre, 36.0f), Falloff(kCentre, 36.0f, 0.7f));
    c.Fill(motifs::Twinkle(kCentre, 60.0f), kWhite);
    Save(out, "sparkle", c);
}

void Heart(SpriteWriter& out) {
    Canvas c(kSize, kSize);
    // The halo adds 8 pixels on each side of the 100-pixel heart, 116 in all, which still fits the
    // canvas.
    c.Fill(Shape::Heart(kCentre, 100.0f).Grown(8.0f), kWhite.WithAlpha(0.3f), 6.0f);
    c.Fill(Shape::Heart(kCentre, 100.0f), kWhite);
    Save(out, "heart", c);
}

void Smoke(SpriteWriter& out) {
    Canvas c(kSize, kSize);
    const Noise noise(131u, static_cast<float>(kSize));
    // Lumpy edge, thin wisps inside: alpha from the distance to the centre broken up by noise.
    c.Fill(Shape::Circle(kCentre, 62.0f), Paint(Paint::ColorFn([&noise](Vec2 p) {
               const float r = (p - kCentre).Length() / 62.0f;
               const float lumps = noise.Fractal(p, 4, 3);
               // The noise moves the start of the fade between 0.35 and 0.7 of the radius, which
               // makes the edge lumpy; at the full radius alpha still reaches zero.
               const float edge = 1.0f - SmoothStep(0.35f + 0.35f * lumps, 1.0f, r);
               // The shifted position reads another area of the noise, so the wisps do not follow
               // the lumps of the edge.
               const float body = 0.55f + 0.45f * noise.Fractal(p + Vec2{40.0f, 17.0f}, 8, 2);
               return Color::Grey(0.85f + 0.15f * body, edge * body);
           })));
    Save(out, "smoke", c);
}

void Bubble(SpriteWriter& out) {
    Canvas c(kSize, kSize);
    const Shape ball = Shape::Circle(kCentre, 58.0f);
    c.Fill(ball, Paint::Radial(kCentre, 58.0f, kWhite.WithAlpha(0.08f), kWhite.WithAlpha(0.35f)));
    // The outline alone would reach from radius 55.5 to 60.5; the intersection trims its outer
    // side to 60.
    c.Fill(ball.Outline(2.5f) & ball.Grown(2.0f), kWhite.WithAlpha(0.9f));
    // Compass angles run clockwise from the top, so this glint lies at the upper left. The small
    // dot below sits opposite, about 41 from the centre.
    c.Fill(Shape::Arc(kCentre, 42.0f, Radians(290.0f), Radians(340.0f), 5.0f), kWhite);
    c.Fill(Shape::Circle(kCentre + Vec2{28.0f, 30.0f}, 5.0f), kWhite.WithAlpha(0.7f));
    Save(out, "bubble", c);
}

void Flame(SpriteWriter& out) {
    Canvas c(kSize, kSize);
    c.Fill(motifs::Flame(kCentre, 90.0f), kWhite.WithAlpha(0.55f), 8.0f);
    // The smaller flame is lowered by 8 so that it lies inside the larger one, spanning about 27
    // above the centre to 37 below, against 54 and 45.
    c.Fill(motifs::Flame(kCentre + Vec2{0.0f, 8.0f}, 58.0f), kWhite, 4.0f);
    Save(out, "flame", c);
}

}  // namespace

void DrawParticleSprites(SpriteWriter& out) {
    SoftDot(out);
    Spark(out);
    Star(out);
    Twinkle(out);
    Heart(out);
    Smoke(out);
    Bubble(out);
    Flame(out);
}

}  // namespace spritegen
