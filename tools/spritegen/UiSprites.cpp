/*
 * Draws the interface pictures from rounded rectangles, circles, wedges and polygons, and passes
 * each canvas to the SpriteWriter once its layers are complete. Layers go on from back to front,
 * so the order of the Fill and Shadow calls within a picture matters. Shapes use pixel coordinates
 * with y down, whereas slice borders are listed left, bottom, right, top. A border has to reach
 * past the rounded corners, so a change of radius or margin usually calls for a new border too.
 */
#include "tools/spritegen/UiSprites.h"

#include <algorithm>
#include <cmath>

#include "tools/spritegen/Maths.h"
#include "tools/spritegen/Palette.h"

namespace spritegen {

namespace {

const Color kWhite = palette::kWhite;
const Color kLip = Color::Grey(0.74f);

// A casual-game button: a white face over a darker lip along the bottom.
Canvas Button(int width, int height, float radius) {
    Canvas c(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float lip = 12.0f;
    // The lip is the face's rectangle moved down by 12 pixels. At height 128 it spans y = 14 to
    // 126 and the face 2 to 114, so 12 pixels of lip stay visible below.
    c.Fill(Shape::Rect({2.0f, 2.0f + lip}, {w - 2.0f, h - 2.0f}, radius), kLip);
    const Shape face = Shape::Rect({2.0f, 2.0f}, {w - 2.0f, h - 2.0f - lip}, radius);
    c.Fill(face, Paint::Linear({0.0f, 2.0f}, {0.0f, h - lip}, kWhite, Color::Grey(0.9f)));
    return c;
}

void Buttons(SpriteWriter& out) {
    // The bottom border is larger because it holds the lip as well: margin 2, lip 12 and radius 34
    // make 48, within 50, while the other sides need only 2 + 34 = 36.
    out.WriteSliced("Sprites/button_round", Button(128, 128, 34.0f), {40, 50, 40, 40});
    out.WriteSliced("Sprites/button_pill", Button(192, 128, 44.0f), {50, 60, 50, 48});
}

void Panels(SpriteWriter& out) {
    Canvas round(128, 128);
    round.Fill(Shape::Rect({2.0f, 2.0f}, {126.0f, 126.0f}, 28.0f), kWhite);
    out.WriteSliced("Sprites/panel_round", round, {32, 32, 32, 32});

    Canvas shadowed(160, 160);
    // The shadow goes first so that the panel covers it. The panel leaves 10 pixels free above and
    // 18 below, since the shadow falls downwards.
    shadowed.Shadow(Shape::Rect({14.0f, 12.0f}, {146.0f, 144.0f}, 28.0f), {0.0f, 6.0f}, 7.0f,
                    Color::Grey(0.0f, 0.4f));
    shadowed.Fill(Shape::Rect({12.0f, 10.0f}, {148.0f, 142.0f}, 28.0f), kWhite);
    out.WriteSliced("Sprites/panel_shadow", shadowed, {44, 52, 44, 44});

    Canvas frame(128, 128);
    frame.Fill(Shape::Rect({6.0f, 6.0f}, {122.0f, 122.0f}, 26.0f).Outline(4.0f), kWhite);
    out.WriteSliced("Sprites/frame_outline", frame, {36, 36, 36, 36});

    Canvas tab(128, 96);
    // The rounded rectangle runs on to y = 140, past the canvas height of 96, so its lower corners
    // are cut away and the tab ends in a straight edge. That is why its bottom border can be as
    // small as 4.
    tab.Fill(Shape::Rect({2.0f, 2.0f}, {126.0f, 140.0f}, 24.0f) & Shape::Rect({0.0f, 0.0f}, {128.0f, 96.0f}),
             Paint::Linear({0.0f, 0.0f}, {0.0f, 96.0f}, kWhite, Color::Grey(0.88f)));
    out.WriteSliced("Sprites/tab", tab, {30, 4, 30, 30});
}

void Bars(SpriteWriter& out) {
    // Background: a recessed track, shaded under its top edge.
    Canvas bg(128, 48);
    const Shape track = Shape::Rect({2.0f, 2.0f}, {126.0f, 46.0f}, 22.0f);
    bg.Fill(track, Color::Grey(0.72f));
    // The white part starts 6 pixels lower than the track, which leaves the grey showing as shade
    // under the top edge; the intersection keeps it inside the track.
    bg.Fill(track & Shape::Rect({2.0f, 8.0f}, {126.0f, 60.0f}, 22.0f), kWhite);
    out.WriteSliced("Sprites/bar_bg", bg, {24, 23, 24, 23});

    // Fill: bright top band, shade along the bottom.
    Canvas fill(128, 40);
    const Shape body = Shape::Rect({2.0f, 2.0f}, {126.0f, 38.0f}, 18.0f);
    fill.Fill(body, Color::Grey(0.8f));
    // The lighter part ends at y = 32 and the body at 38, which leaves a 6-pixel shade below.
    // Starting at -20 keeps its upper rounded corners out of the body.
    fill.Fill(body & Shape::Rect({2.0f, -20.0f}, {126.0f, 32.0f}, 18.0f), Color::Grey(0.93f));
    fill.Fill(Shape::Rect({14.0f, 7.0f}, {114.0f, 14.0f}, 3.5f), kWhite);
    out.WriteSliced("Sprites/bar_fill", fill, {20, 19, 20, 19});
}

void Circles(SpriteWriter& out) {
    Canvas circle(128, 128);
    circle.Fill(Shape::Circle(circle.Centre(), 62.0f), kWhite);
    // Borders of 62 on each side leave a strip of 4 pixels in the middle to stretch.
    out.WriteSliced("Sprites/circle", circle, {62, 62, 62, 62});

    Canvas glow(128, 128);
    glow.Fill(Shape::Circle(glow.Centre(), 34.0f), kWhite, 28.0f);
    out.Write("Sprites/glow", glow);

    Canvas square(4, 4);
    square.Fill(Shape::Everything(), kWhite);
    out.Write("Sprites/square", square);
}

void Joystick(SpriteWriter& out) {
    Canvas base(256, 256);
    const Vec2 c = base.Centre();
    base.Fill(Shape::Circle(c, 120.0f), kWhite.WithAlpha(0.22f));
    base.Fill(Shape::Circle(c, 117.0f).Outline(5.0f), kWhite.WithAlpha(0.85f));
    base.Fill(Shape::Circle(c, 62.0f).Outline(2.0f), kWhite.WithAlpha(0.35f));
    for (int i = 0; i < 4; ++i) {
        const float a = Radians(90.0f * static_cast<float>(i));
        // Runs through up, right, down and left, as compass angles start at the top and grow
        // clockwise.
        const Vec2 dir = Vec2::FromCompass(a);
        const Vec2 side = dir.Rotated(kPi * 0.5f);
        const Vec2 tip = c + dir * 104.0f;
        // The arrow's tip is 104 pixels from the centre and its base 88, so even after growing by
        // 2 it stays clear of the outer ring, which begins at 117 - 5 = 112.
        base.Fill(Shape::Polygon({tip, tip - dir * 16.0f + side * 16.0f, tip - dir * 16.0f - side * 16.0f}).Grown(2.0f),
                  kWhite.WithAlpha(0.8f));
    }
    out.Write("Sprites/joystick_base", base);

    Canvas knob(128, 128);
    const Vec2 k = knob.Centre();
    knob.Shadow(Shape::Circle(k, 54.0f), {0.0f, 5.0f}, 5.0f, Color::Grey(0.0f, 0.35f));
    knob.Fill(Shape::Circle(k, 55.0f), Color::Grey(0.72f));
    // With y down, subtracting 3 lifts the face. The darker disc behind it then shows 1 pixel at
    // the top and 7 at the bottom, which gives the knob its thickness.
    knob.Fill(Shape::Circle(k - Vec2{0.0f, 3.0f}, 51.0f),
              Paint::Linear({0.0f, 10.0f}, {0.0f, 110.0f}, kWhite, Color::Grey(0.88f)));
    knob.Fill(Shape::Circle(k - Vec2{0.0f, 3.0f}, 32.0f).Outline(1.5f), Color::Grey(0.75f, 0.6f));
    out.Write("Sprites/joystick_knob", knob);
}

void Effects(SpriteWriter& out) {
    Canvas shine(512, 512);
    const Vec2 c = shine.Centre();
    const Paint fade(Paint::ColorFn([c](Vec2 p) {
        // Full strength up to 40 pixels from the centre and nothing from 250 on, so the rays have
        // faded out before their cut ends at 252.
        return kWhite.WithAlpha(1.0f - SmoothStep(40.0f, 250.0f, (p - c).Length()));
    }));
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        // Rays stand 30 degrees apart and are 14 degrees wide, which leaves gaps of 16.
        const float mid = 2.0f * kPi * static_cast<float>(i) / kRays;
        shine.Fill(Shape::Wedge(c, 252.0f, mid - Radians(7.0f), mid + Radians(7.0f)), fade, 2.0f);
    }
    shine.Fill(Shape::Circle(c, 40.0f), kWhite.WithAlpha(0.9f), 40.0f);
    out.Write("Sprites/shine", shine);

    Canvas vignette(256, 256);
    const Vec2 v = vignette.Centre();
    vignette.Fill(Shape::Everything(), Paint(Paint::ColorFn([v](Vec2 p) {
                      // Dividing by half the canvas size gives 1 at the middle of an edge and
                      // about 1.41 in a corner, so the alpha comes close to its peak of 0.85 only
                      // in the corners.
                      const Vec2 d = (p - v) / 128.0f;
                      return kWhite.WithAlpha(0.85f * SmoothStep(0.55f, 1.42f, d.Length()));
                  })));
    out.Write("Sprites/vignette", vignette);
}

}  // namespace

void DrawUiSprites(SpriteWriter& out) {
    Buttons(out);
    Panels(out);
    Bars(out);
    Circles(out);
    Joystick(out);
    Effects(out);
}

}  // namespace spritegen
