/*
 * Draws the 128 by 128 icons for skins, body models, dances and trails, and hands them to a
 * SpriteWriter under Sprites/Icons/. Every icon passes through Save, which gives a drawing
 * callback a fresh canvas and style, then writes the result. Skins, models and dances fill in a
 * Figure, whose joints DrawFigure turns into layered shapes. Trails mostly repeat one small motif
 * along a shared curve instead. Within an icon the order of calls matters, because later shapes
 * cover earlier ones.
 */
#include "tools/spritegen/CatalogueIcons.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/spritegen/IconStyle.h"
#include "tools/spritegen/Maths.h"
#include "tools/spritegen/Motifs.h"
#include "tools/spritegen/Palette.h"
#include "tools/spritegen/SkinTextures.h"

namespace spritegen {

namespace {

using namespace palette;

constexpr int kSize = 128;
constexpr float kMid = 64.0f;
const Color kBodyColor = Color::Hex(0x5AB2FF);

// The character seen from the front, as joints in icon pixels. Limbs are polylines
// (shoulder, elbow, hand / hip, knee, foot) so poses can bend them.
struct Figure {
    Vec2 head{kMid, 28.0f};
    float headRadius = 16.0f;
    Shape torso = Shape::Rect({kMid - 17.0f, 44.0f}, {kMid + 17.0f, 84.0f}, 12.0f);
    float armRadius = 6.0f;
    float legRadius = 7.0f;
    // Left and right are as seen on the icon, so the left limbs have the smaller x, and y grows
    // downwards.
    std::vector<Vec2> leftArm{{kMid - 19.0f, 52.0f}, {kMid - 24.0f, 66.0f}, {kMid - 25.0f, 80.0f}};
    std::vector<Vec2> rightArm{{kMid + 19.0f, 52.0f}, {kMid + 24.0f, 66.0f}, {kMid + 25.0f, 80.0f}};
    std::vector<Vec2> leftLeg{{kMid - 8.0f, 82.0f}, {kMid - 9.0f, 96.0f}, {kMid - 9.0f, 108.0f}};
    std::vector<Vec2> rightLeg{{kMid + 8.0f, 82.0f}, {kMid + 9.0f, 96.0f}, {kMid + 9.0f, 108.0f}};
    // Extra muscle drawn over the arms.
    std::vector<Shape> bulges;
    // Turn of the whole figure about its feet, in radians (clockwise).
    float lean = 0.0f;
};

// Every body part must be turned here, about the same point just below the feet, or a leaning
// figure would come apart at the joints.
Shape Posed(const Figure& f, const Shape& s) {
    return f.lean == 0.0f ? s : s.Rotated(f.lean, {kMid, 112.0f});
}

struct FigurePaint {
    Paint body;
    Color shade;
};

// Paints from back to front: legs, torso, arms, head, then the face. Arms can therefore cross in
// front of the torso, and the head covers whatever reaches it.
void DrawFigure(IconStyle& s, const Figure& f, const FigurePaint& paint) {
    const Shape head = Posed(f, Shape::Circle(f.head, f.headRadius));
    const Shape torso = Posed(f, f.torso);
    std::vector<Shape> legs{Posed(f, Shape::Polyline(f.leftLeg, f.legRadius)),
                            Posed(f, Shape::Polyline(f.rightLeg, f.legRadius))};
    std::vector<Shape> arms{Posed(f, Shape::Polyline(f.leftArm, f.armRadius)),
                            Posed(f, Shape::Polyline(f.rightArm, f.armRadius))};
    // Bulges join the end of the arm list, so they are painted after both arms and get the same
    // ink rim.
    for (const Shape& b : f.bulges) {
        arms.push_back(Posed(f, b));
    }
    // The parts are merged before the silhouette is drawn, so it follows the whole body and not
    // each limb separately.
    Shape all = head | torso;
    for (const Shape& part : legs) {
        all = all | part;
    }
    for (const Shape& part : arms) {
        all = all | part;
    }
    s.Silhouette(all);
    for (const Shape& leg : legs) {
        s.Part(leg, paint.body, paint.shade);
    }
    s.Part(torso, paint.body, paint.shade);
    const float line = s.OutlineWidth() * 0.6f;
    for (const Shape& arm : arms) {
        // A slightly larger ink shape under each arm leaves a thin line where the arm crosses the
        // torso, which has the same paint and would otherwise swallow it.
        s.Flat(arm.Grown(line), kInk);
        s.Part(arm, paint.body, paint.shade);
    }
    s.Flat(head.Grown(line), kInk);
    s.Part(head, paint.body, paint.shade);
    // Face: two eyes, white so they read on any skin.
    const Vec2 down = Vec2{0.0f, 1.0f}.Rotated(f.lean);
    // These axes turn with the figure, so the eyes stay level with a leaning head.
    const Vec2 across = Vec2{1.0f, 0.0f}.Rotated(f.lean);
    const Shape::Box& box = head.Bounds();
    // Taken from the head after posing, so the lean is already in it and must not be applied
    // again. For the upright default the centre is (64, 28), which puts the eyes at (58, 29.5) and
    // (70, 29.5).
    const Vec2 centre = (box.min + box.max) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye = centre + across * (6.0f * side) + down * 1.5f;
        // The eye position already includes the lean, so the white is turned about its own centre
        // and not about the feet.
        const Shape white = Shape::Rect(eye - Vec2{3.6f, 4.8f}, eye + Vec2{3.6f, 4.8f}, 3.6f).Rotated(f.lean, eye);
        s.Flat(white.Grown(1.3f), kInk);
        s.Flat(white, kWhite);
        s.Flat(Shape::Circle(eye + down * 1.2f, 2.4f), kInk);
        s.Flat(Shape::Circle(eye + down * 0.2f - across * 0.8f, 0.9f), kWhite);
    }
}

// The gradient runs from y 12, the top of the default head, to y 116, just under the default feet,
// so one blend covers the whole figure.
FigurePaint Plain(Color c) {
    return {Paint::Linear({0.0f, 12.0f}, {0.0f, 116.0f}, c.Lighter(0.2f), c.Darker(0.1f)), c.Darker(0.35f)};
}

// The drawing runs to its end before Save returns, which is why callers can let their callbacks
// capture local variables by reference.
void Save(SpriteWriter& out, const std::string& name, const std::function<void(IconStyle&)>& drawing) {
    Canvas canvas(kSize, kSize);
    IconStyle style(canvas);
    drawing(style);
    out.Write("Sprites/Icons/" + name, canvas);
}

// Mirrors a limb from the left side of the body to the right.
std::vector<Vec2> Mirror(const std::vector<Vec2>& limb) {
    std::vector<Vec2> out;
    for (const Vec2& p : limb) {
        // Reflects x about the centre line and keeps y: a hand at x 30 goes to 98.
        out.push_back({2.0f * kMid - p.x, p.y});
    }
    return out;
}

void Skins(SpriteWriter& out) {
    for (int i = 1; i <= kSkinCount; ++i) {
        const Canvas texture = DrawSkinTexture(i);
        // The shade comes from the single texel in the middle of the texture, so changing the
        // pattern there also changes the shading of the icon.
        const Color shade = texture.At(kSkinTextureSize / 2, kSkinTextureSize / 2).Darker(0.4f);
        Save(out, SkinName(i), [&](IconStyle& s) {
            DrawFigure(s, Figure{}, {Paint::Image(texture, 2.6f, {-27.0f, -2.5f}), shade});
        });
    }
}

// All four models share one paint, so only their build tells them apart. Each starts from the
// default Figure and overrides what differs.
void Models(SpriteWriter& out) {
    const FigurePaint paint = Plain(kBodyColor);
    Save(out, "model_normal", [&](IconStyle& s) { DrawFigure(s, Figure{}, paint); });

    Figure fat;
    fat.torso = Shape::Rect({kMid - 27.0f, 42.0f}, {kMid + 27.0f, 88.0f}, 24.0f);
    fat.armRadius = 7.5f;
    fat.legRadius = 8.5f;
    fat.leftArm = {{kMid - 27.0f, 54.0f}, {kMid - 33.0f, 68.0f}, {kMid - 34.0f, 80.0f}};
    fat.leftLeg = {{kMid - 12.0f, 84.0f}, {kMid - 13.0f, 96.0f}, {kMid - 13.0f, 107.0f}};
    // Mirror copies the points as they are now, so the left limbs have to be final first. A right
    // limb left out would keep the default joints.
    fat.rightArm = Mirror(fat.leftArm);
    fat.rightLeg = Mirror(fat.leftLeg);
    Save(out, "model_fat", [&](IconStyle& s) { DrawFigure(s, fat, paint); });

    Figure muscle;
    muscle.torso = Shape::Polygon({{kMid - 26.0f, 46.0f}, {kMid + 26.0f, 46.0f}, {kMid + 13.0f, 82.0f},
                                   {kMid - 13.0f, 82.0f}})
                       .Grown(4.0f);
    muscle.armRadius = 7.5f;
    muscle.legRadius = 8.0f;
    // Flexing: upper arms out, forearms up.
    muscle.leftArm = {{kMid - 28.0f, 52.0f}, {kMid - 42.0f, 62.0f}, {kMid - 40.0f, 40.0f}};
    muscle.rightArm = Mirror(muscle.leftArm);
    // Placed near the middle of each upper arm: the left one runs from (36, 52) to (22, 62) and
    // its bulge sits at (29, 54).
    muscle.bulges = {Shape::Circle({kMid - 35.0f, 54.0f}, 9.0f), Shape::Circle({kMid + 35.0f, 54.0f}, 9.0f)};
    Save(out, "model_muscle", [&](IconStyle& s) { DrawFigure(s, muscle, paint); });

    Figure thin;
    // The head is smaller but also raised, so its top stays at y 12 as on the default figure.
    thin.head = {kMid, 26.0f};
    thin.headRadius = 14.0f;
    thin.torso = Shape::Rect({kMid - 10.0f, 40.0f}, {kMid + 10.0f, 80.0f}, 8.0f);
    thin.armRadius = 4.0f;
    thin.legRadius = 4.5f;
    thin.leftArm = {{kMid - 12.0f, 46.0f}, {kMid - 16.0f, 64.0f}, {kMid - 17.0f, 82.0f}};
    thin.leftLeg = {{kMid - 5.0f, 78.0f}, {kMid - 6.0f, 95.0f}, {kMid - 6.0f, 110.0f}};
    thin.rightArm = Mirror(thin.leftArm);
    thin.rightLeg = Mirror(thin.leftLeg);
    Save(out, "model_thin", [&](IconStyle& s) { DrawFigure(s, thin, paint); });
}

// The position is the centre of the round note head, and the stem rises by the full size above it.
// At size 22 the flag ends about 15 pixels to the right, so a note at x 106 reaches x 121 and
// still fits the icon.
Shape Note(Vec2 at, float size) {
    const float r = size * 0.28f;
    const Vec2 stemTop = at + Vec2{r * 0.8f, -size};
    return Shape::Circle(at, r) | Shape::Rect({at.x + r * 0.8f - 2.0f, stemTop.y}, {at.x + r * 0.8f + 1.5f, at.y}) |
           Shape::Polygon({stemTop + Vec2{-1.0f, 0.0f}, stemTop + Vec2{size * 0.45f, size * 0.25f},
                           stemTop + Vec2{size * 0.45f, size * 0.5f}, stemTop + Vec2{-1.0f, size * 0.3f}});
}

void Dances(SpriteWriter& out) {
    // In catalogue order; each pose is the key pose of the dance its entry names.
    std::vector<Figure> poses(6);
    // 1 Happy Wave: leaning over, one arm high and waving.
    poses[0].lean = Radians(-9.0f);
    // Joints are given for the upright body, and the lean is added when drawing. This hand at
    // (100, 30) ends up near (87, 25) after the turn of -9 degrees.
    poses[0].rightArm = {{kMid + 19.0f, 50.0f}, {kMid + 33.0f, 46.0f}, {kMid + 36.0f, 30.0f}};
    poses[0].leftArm = {{kMid - 19.0f, 52.0f}, {kMid - 27.0f, 64.0f}, {kMid - 24.0f, 78.0f}};
    // 2 Robot Groove: stiff arms at right angles, one out and one down.
    poses[1].leftArm = {{kMid - 19.0f, 52.0f}, {kMid - 36.0f, 54.0f}, {kMid - 36.0f, 36.0f}};
    poses[1].rightArm = {{kMid + 19.0f, 52.0f}, {kMid + 36.0f, 54.0f}, {kMid + 36.0f, 72.0f}};
    // 3 Floss: both straight arms swung low to one side, hips pushed the other way.
    poses[2].lean = Radians(7.0f);
    poses[2].leftArm = {{kMid - 19.0f, 52.0f}, {kMid - 30.0f, 66.0f}, {kMid - 40.0f, 80.0f}};
    // This arm crosses the body to x 42, which reads properly because arms are painted after the
    // torso.
    poses[2].rightArm = {{kMid + 19.0f, 52.0f}, {kMid - 2.0f, 66.0f}, {kMid - 22.0f, 80.0f}};
    poses[2].leftLeg = {{kMid - 8.0f, 82.0f}, {kMid - 4.0f, 96.0f}, {kMid - 6.0f, 108.0f}};
    poses[2].rightLeg = {{kMid + 8.0f, 82.0f}, {kMid + 14.0f, 96.0f}, {kMid + 14.0f, 108.0f}};
    // 4 Victory Spin: arms up in a V (the turn is drawn as arrows round the feet).
    poses[3].leftArm = {{kMid - 19.0f, 50.0f}, {kMid - 28.0f, 38.0f}, {kMid - 34.0f, 22.0f}};
    poses[3].leftLeg = {{kMid - 8.0f, 82.0f}, {kMid - 13.0f, 96.0f}, {kMid - 18.0f, 108.0f}};
    poses[3].rightArm = Mirror(poses[3].leftArm);
    poses[3].rightLeg = Mirror(poses[3].leftLeg);
    // 5 Moonwalk: leaning back, one foot slid far back on its toes.
    poses[4].lean = Radians(-6.0f);
    poses[4].leftLeg = {{kMid - 8.0f, 82.0f}, {kMid - 18.0f, 95.0f}, {kMid - 30.0f, 104.0f}};
    poses[4].rightLeg = {{kMid + 8.0f, 82.0f}, {kMid + 10.0f, 96.0f}, {kMid + 8.0f, 109.0f}};
    poses[4].leftArm = {{kMid - 19.0f, 52.0f}, {kMid - 28.0f, 64.0f}, {kMid - 34.0f, 74.0f}};
    poses[4].rightArm = {{kMid + 19.0f, 52.0f}, {kMid + 25.0f, 65.0f}, {kMid + 24.0f, 79.0f}};
    // 6 Disco Fever: pointing up to one side, the other hand on the hip.
    poses[5].rightArm = {{kMid + 19.0f, 50.0f}, {kMid + 28.0f, 38.0f}, {kMid + 38.0f, 22.0f}};
    poses[5].leftArm = {{kMid - 19.0f, 52.0f}, {kMid - 31.0f, 62.0f}, {kMid - 18.0f, 74.0f}};
    poses[5].leftLeg = {{kMid - 8.0f, 82.0f}, {kMid - 14.0f, 96.0f}, {kMid - 18.0f, 108.0f}};
    // Colours, notes and sparkles are matched to the poses by index, so a new pose needs an entry
    // in all three arrays or the loop reads past their ends.
    const Color colours[] = {kOrange, kGreen, kPink, kTeal, kYellow, kPurple};
    // A note and a sparkle where each pose leaves room.
    const Vec2 notes[] = {{106.0f, 76.0f}, {104.0f, 36.0f}, {104.0f, 36.0f},
                          {104.0f, 36.0f}, {104.0f, 36.0f}, {18.0f, 36.0f}};
    const Vec2 sparkles[] = {{24.0f, 100.0f}, {102.0f, 84.0f}, {102.0f, 84.0f},
                             {102.0f, 84.0f}, {104.0f, 84.0f}, {26.0f, 84.0f}};
    for (std::size_t i = 0; i < poses.size(); ++i) {
        // The zero is fixed text, so the names run from dance_01 to dance_06, and a tenth pose
        // would become dance_010.
        const std::string name = "dance_0" + std::to_string(i + 1);
        Save(out, name, [&](IconStyle& s) {
            const Shape note = Note(notes[i], 22.0f);
            if (i == 3) {
                // The turn: an arrow sweeping up round the body's left side.
                const Vec2 centre{kMid, 70.0f};
                const float end = Radians(300.0f);
                const Vec2 tip = centre + Vec2::FromCompass(end) * 48.0f;
                // Direction of travel at the end of the arc. For a compass angle, clockwise from
                // up, the point lies at (sin, -cos), so the tangent is (cos, sin). At 300 degrees
                // that is (0.5, -0.87), up and to the right.
                const Vec2 along{std::cos(end), std::sin(end)};
                const Vec2 across{-along.y, along.x};
                // The arrowhead is a triangle 10 long and 16 wide, set on the end of the band and
                // merged with it so both share one silhouette.
                const Shape sweep = Shape::Arc(centre, 48.0f, Radians(215.0f), end, 3.5f) |
                                    Shape::Polygon({tip + along * 10.0f, tip + across * 8.0f, tip - across * 8.0f});
                s.Silhouette(sweep);
                s.Part(sweep, kCyan);
            }
            // Drawn after the arrow, so the body hides any part of the sweep it overlaps.
            DrawFigure(s, poses[i], Plain(colours[i]));
            s.Silhouette(note);
            s.Part(note, kPurple);
            s.Sparkle(sparkles[i], 7.0f, kYellow);
        });
    }
}

// Points along the swoosh a trail icon is drawn on, from the tail (t = 0) to the head (t = 1).
Vec2 SwooshAt(float t) {
    const Vec2 a{22.0f, 106.0f};
    const Vec2 control{36.0f, 40.0f};
    const Vec2 b{104.0f, 30.0f};
    const float u = 1.0f - t;
    // A quadratic Bezier curve: it bends towards the control point without touching it. Halfway
    // along, t = 0.5 gives (49.5, 54).
    return a * (u * u) + control * (2.0f * u * t) + b * (t * t);
}

void Swoosh(IconStyle& s, Color color) {
    for (int i = 0; i < 24; ++i) {
        const float t0 = static_cast<float>(i) / 24.0f;
        const float t1 = static_cast<float>(i + 1) / 24.0f;
        // Radius and opacity both grow towards the head, from about 3.4 and 0.054 to 13 and 0.15.
        // The round ends of neighbouring pieces overlap, so the translucent colour builds up
        // beyond those values.
        s.Flat(Shape::Capsule(SwooshAt(t0), SwooshAt(t1), 3.0f + 10.0f * t1), color.WithAlpha(0.05f + 0.1f * t1));
    }
}

using Item = std::function<void(IconStyle&, Vec2 at, float size, int index)>;

// Places four items from tail to head, so index 0 is the smallest and is drawn first. Where items
// touch, the one nearer the head lies on top.
void Trail(SpriteWriter& out, const std::string& name, Color swoosh, const Item& item) {
    Save(out, name, [&](IconStyle& s) {
        Swoosh(s, swoosh);
        const float ts[] = {0.08f, 0.3f, 0.55f, 0.84f};
        const float sizes[] = {9.0f, 13.0f, 17.0f, 22.0f};
        for (int i = 0; i < 4; ++i) {
            item(s, SwooshAt(ts[i]), sizes[i], i);
        }
    });
}

void Sticker(IconStyle& s, const Shape& shape, Color color) {
    s.Silhouette(shape);
    s.Part(shape, color);
}

void Trails(SpriteWriter& out) {
    Save(out, "trail_00", [](IconStyle& s) {
        // This icon has no swoosh or items, only a ring with a diagonal bar. The bar ends 28
        // pixels across and down from the centre, about 39.6 away, which lands on the ring of
        // radius 40.
        const Shape ring = Shape::Circle({kMid, kMid}, 40.0f).Outline(7.0f) |
                           Shape::Capsule({kMid - 28.0f, kMid + 28.0f}, {kMid + 28.0f, kMid - 28.0f}, 7.0f);
        Sticker(s, ring, kSteel);
    });
    Trail(out, "trail_01", kYellow, [](IconStyle& s, Vec2 at, float size, int i) {
        Sticker(s, motifs::Twinkle(at, size * 1.05f).Grown(1.0f), i % 2 == 0 ? kYellow : kCream);
    });
    Trail(out, "trail_02", kSteel, [](IconStyle& s, Vec2 at, float, int i) {
        // Smoke grows as it ages, so the oldest puff is the biggest.
        const float grown = 34.0f - 4.0f * static_cast<float>(i);
        Sticker(s, motifs::Puff(at, grown), Color::Grey(0.86f).Mix(kSteel, 0.25f * static_cast<float>(i)));
    });
    Trail(out, "trail_03", kPink, [](IconStyle& s, Vec2 at, float size, int i) {
        Sticker(s, Shape::Heart(at, size * 1.6f), i % 2 == 0 ? kPink : kRed);
    });
    Trail(out, "trail_04", kGold, [](IconStyle& s, Vec2 at, float size, int i) {
        // Each star is turned 12 degrees further than the one before, from 0 to 36, so they don't
        // look stamped.
        Sticker(s, Shape::Star(at, 5, size, size * 0.46f, Radians(12.0f * static_cast<float>(i))).Grown(1.0f),
                i % 2 == 0 ? kYellow : kOrange);
    });
    Trail(out, "trail_05", kOrange, [](IconStyle& s, Vec2 at, float size, int) {
        const Shape flame = motifs::Flame(at, size * 2.0f);
        Sticker(s, flame, kOrange);
        // The inner flame has no silhouette of its own, so it reads as a core inside the orange
        // one and not as a second sticker.
        s.Part(motifs::Flame(at + Vec2{0.0f, size * 0.25f}, size * 1.2f), kYellow);
    });
    Trail(out, "trail_06", kCyan, [](IconStyle& s, Vec2 at, float size, int) {
        const Shape bubble = Shape::Circle(at, size * 0.85f);
        s.Silhouette(bubble);
        s.Flat(bubble, kCyan.Lighter(0.55f));
        // Intersecting with the bubble trims the rim to the inside, so it doesn't spread over the
        // silhouette around it.
        s.Flat(bubble.Outline(1.6f) & bubble, kCyan.Darker(0.1f));
        // The constant added to the width keeps the glint visible on small bubbles: 1.7 at size 9
        // against 3 at size 22.
        s.Flat(Shape::Arc(at, size * 0.55f, Radians(280.0f), Radians(340.0f), size * 0.1f + 0.8f), kWhite);
        s.Flat(Shape::Circle(at + Vec2{size * 0.3f, size * 0.35f}, size * 0.1f + 0.6f), kWhite.WithAlpha(0.8f));
    });
}

}  // namespace

// The four groups share nothing but the writer, so their order affects only the order in which
// icons are written.
void DrawCatalogueIcons(SpriteWriter& out) {
    Skins(out);
    Models(out);
    Dances(out);
    Trails(out);
}

}  // namespace spritegen
