/*
 * Draws the general interface icons and hands each finished picture to a SpriteWriter under
 * Sprites/Icons. DrawIconSprites pairs a name with a drawing function, and Draw runs that function
 * on a canvas of its own, so no icon sees another's pixels. A drawing combines shapes by union,
 * intersection and subtraction, then paints them through IconStyle: normally a silhouette of the
 * joined main shapes first, then the parts from back to front. Paint order therefore decides what
 * covers what. In these coordinates y grows downwards, and arc angles run clockwise with zero at
 * the top.
 */
#include "tools/spritegen/IconSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tools/spritegen/IconStyle.h"
#include "tools/spritegen/Maths.h"
#include "tools/spritegen/Palette.h"

namespace spritegen {

namespace {

using namespace palette;

// The drawings use literal coordinates for a 128-pixel frame and nothing here rescales them, so
// this size, kCentre and those numbers must change together.
constexpr int kSize = 128;
const Vec2 kCentre{64.0f, 64.0f};

using Drawing = std::function<void(IconStyle&)>;

// The style paints into the local canvas, so the write has to come after the drawing call. An
// empty std::function would throw here before anything is written.
void Draw(SpriteWriter& out, const std::string& name, const Drawing& drawing) {
    Canvas canvas(kSize, kSize);
    IconStyle style(canvas);
    drawing(style);
    out.Write("Sprites/Icons/" + name, canvas);
}

// A drawing with a red "not" bar across it.
Drawing Crossed(const Drawing& drawing) {
    // The drawing is captured by value because the returned function can outlive the argument,
    // which is often a temporary made from a plain function. The bar goes on last, so it crosses
    // the finished picture.
    return [drawing](IconStyle& s) {
        drawing(s);
        const Shape bar = Shape::Capsule({24.0f, 22.0f}, {104.0f, 106.0f}, 7.0f);
        s.Silhouette(bar);
        s.Part(bar, kRed);
    };
}

// A cut gem drawn in the 128-pixel frame, then moved to `centre` and scaled by `scale`.
void Gem(IconStyle& s, Vec2 centre, float scale, Color color) {
    // Maps a point of the full-size gem to its final place. With centre (40, 58) and scale 0.52,
    // the left corner (14, 50) lands at x 40 - 50 * 0.52 = 14 and y 58 - 14 * 0.52 = 50.72.
    const auto at = [centre, scale](Vec2 p) { return centre + (p - kCentre) * scale; };
    // Takes the list by value, so it can overwrite the points in place and return them.
    const auto pts = [&at](std::vector<Vec2> points) {
        for (Vec2& p : points) {
            p = at(p);
        }
        return points;
    };
    // The growth is a pixel distance applied after the points are mapped, so it must be multiplied
    // by the scale separately to keep a small gem in proportion.
    const Shape gem = Shape::Polygon(pts({{38.0f, 24.0f}, {90.0f, 24.0f}, {114.0f, 50.0f}, {64.0f, 110.0f}, {14.0f, 50.0f}}))
                          .Grown(2.0f * scale);
    s.Silhouette(gem);
    s.Part(gem, color);
    // The facet overlays reuse corners of the outer polygon, so moving a corner of the gem means
    // moving it in these lists too. Being translucent, they tint the base colour and work for any
    // gem colour.
    s.Flat(Shape::Polygon(pts({{38.0f, 24.0f}, {90.0f, 24.0f}, {114.0f, 50.0f}, {14.0f, 50.0f}})), kWhite.WithAlpha(0.3f));
    s.Flat(Shape::Polygon(pts({{14.0f, 50.0f}, {46.0f, 50.0f}, {64.0f, 110.0f}})), color.Darker(0.3f).WithAlpha(0.3f));
    s.Flat(Shape::Polygon(pts({{82.0f, 50.0f}, {114.0f, 50.0f}, {64.0f, 110.0f}})), kWhite.WithAlpha(0.25f));
    // The floor keeps facet lines from getting too thin on small gems: scale 0.52 gives 1.6 * 0.6
    // = 0.96 rather than 0.83, while full size gives 1.6.
    const float line = 1.6f * std::max(scale, 0.6f);
    s.Ink(Shape::Polyline(pts({{15.0f, 50.0f}, {113.0f, 50.0f}}), line), 0.55f);
    s.Ink(Shape::Polyline(pts({{38.0f, 25.0f}, {46.0f, 50.0f}, {64.0f, 108.0f}, {82.0f, 50.0f}, {90.0f, 25.0f}}), line), 0.55f);
    s.Ink(Shape::Polyline(pts({{46.0f, 50.0f}, {64.0f, 25.0f}, {82.0f, 50.0f}}), line), 0.55f);
    s.Sparkle(at({36.0f, 36.0f}), 9.0f * scale, kWhite);
}

void Diamond(IconStyle& s) { Gem(s, kCentre, 1.0f, kCyan); }

// The two upper gems span x 14 to 66 and 62 to 114 before growth, so they overlap slightly in the
// middle. The larger cyan gem is drawn last to sit in front of both.
void GemStack(IconStyle& s) {
    Gem(s, {40.0f, 58.0f}, 0.52f, kPink);
    Gem(s, {88.0f, 58.0f}, 0.52f, kGreen);
    Gem(s, {64.0f, 82.0f}, 0.6f, kCyan);
}

// A gold coin face with a raised star.
void CoinFace(IconStyle& s, const Shape& face, Vec2 centre, float radius) {
    s.Part(face, kGold);
    s.Ink(Shape::Circle(centre, radius * 0.72f).Outline(1.5f), 0.35f);
    const Shape star = Shape::Star(centre, 5, radius * 0.48f, radius * 0.22f);
    // The darker copy goes first and sits 1.5 pixels lower, so only a sliver shows below the
    // bright star and makes it look raised.
    s.Flat(star.Translated({0.0f, 1.5f}), kOrange.Darker(0.25f));
    s.Flat(star, kYellow.Lighter(0.35f));
}

void Coin(IconStyle& s) {
    // The rim is the same disc as the face, 6 pixels lower. Once the face is painted over it, only
    // a crescent along the bottom remains and reads as the coin's thickness.
    const Shape rim = Shape::Circle({64.0f, 68.0f}, 48.0f);
    const Shape face = Shape::Circle({64.0f, 62.0f}, 48.0f);
    s.Silhouette(rim | face);
    s.Part(rim, kOrange);
    CoinFace(s, face, {64.0f, 62.0f}, 48.0f);
}

// Coins lying flat, seen from above at a slant: an ellipse on a short band.
void CoinPile(IconStyle& s, Vec2 bottom, int count) {
    // `bottom` is the centre of the lowest coin's lower ellipse, not the bottom edge of the pile.
    // A count of zero or less draws nothing.
    constexpr float kRx = 25.0f;
    constexpr float kRy = 10.0f;
    constexpr float kThick = 8.0f;
    // Coins are painted from the bottom up so each one covers the top of the coin below.
    for (int i = 0; i < count; ++i) {
        // Each coin rises by one thickness, and odd ones shift 2 pixels right so the pile looks
        // hand-stacked. For a bottom of (44, 100), coin 5 is centred at (46, 60) and its top
        // ellipse at y 52.
        const Vec2 c = bottom - Vec2{0.0f, kThick * static_cast<float>(i)} + Vec2{i % 2 == 0 ? 0.0f : 2.0f, 0.0f};
        // The side is a lower ellipse, a straight band and an upper ellipse joined into one
        // outline, so the silhouette has no gaps between them.
        const Shape side = Shape::Ellipse(c, kRx, kRy) | Shape::Rect({c.x - kRx, c.y - kThick}, {c.x + kRx, c.y}) |
                           Shape::Ellipse(c - Vec2{0.0f, kThick}, kRx, kRy);
        const Shape top = Shape::Ellipse(c - Vec2{0.0f, kThick}, kRx, kRy);
        s.Silhouette(side);
        s.Part(side, kOrange);
        s.Part(top, kGold);
        s.Ink(Shape::Ellipse(c - Vec2{0.0f, kThick}, kRx * 0.68f, kRy * 0.62f).Outline(1.2f), 0.35f);
    }
}

void CoinStack(IconStyle& s) {
    CoinPile(s, {44.0f, 100.0f}, 6);
    CoinPile(s, {84.0f, 102.0f}, 3);
    // This upright coin is drawn after both piles because it overlaps the right one: its rim
    // reaches down to y 74, while that pile's top ellipse starts at y 68.
    const Shape rim = Shape::Circle({90.0f, 50.0f}, 24.0f);
    const Shape face = Shape::Circle({90.0f, 47.0f}, 24.0f);
    s.Silhouette(rim | face);
    s.Part(rim, kOrange);
    CoinFace(s, face, {90.0f, 47.0f}, 24.0f);
}

void Lock(IconStyle& s) {
    // A corner radius of 26 is half the 52-pixel width, which makes the top a half circle. The
    // clip at y 62 removes the lower part of the loop, and the body, starting at y 54 and painted
    // later, hides the cut ends.
    const Shape shackle = Shape::Rect({38.0f, 14.0f}, {90.0f, 80.0f}, 26.0f).Outline(7.0f) &
                          Shape::Rect({0.0f, 0.0f}, {128.0f, 62.0f});
    const Shape body = Shape::Rect({22.0f, 54.0f}, {106.0f, 114.0f}, 14.0f);
    s.Silhouette(shackle | body);
    s.Part(shackle, kSteel);
    s.Part(body, kGold);
    s.Ink(Shape::Circle({64.0f, 78.0f}, 8.0f) | Shape::Rect({59.5f, 80.0f}, {68.5f, 98.0f}, 4.0f));
}

void Star(IconStyle& s) {
    const Shape star = Shape::Star({64.0f, 68.0f}, 5, 50.0f, 23.0f).Grown(5.0f);
    s.Silhouette(star);
    s.Part(star, kYellow);
    s.Sparkle({46.0f, 50.0f}, 8.0f, kWhite);
}

void Check(IconStyle& s) {
    const Shape tick = Shape::Polyline({{26.0f, 64.0f}, {52.0f, 90.0f}, {102.0f, 36.0f}}, 12.0f);
    s.Silhouette(tick);
    s.Part(tick, kGreen);
}

void Gear(IconStyle& s) {
    Shape gear = Shape::Circle(kCentre, 36.0f);
    for (int i = 0; i < 8; ++i) {
        // One upright tooth is turned about the centre in steps of 45 degrees. Its lower end at y
        // 40 reaches 12 pixels inside the disc, whose top is at y 28, so tooth and disc join
        // firmly.
        const Shape tooth = Shape::Rect({55.0f, 10.0f}, {73.0f, 40.0f}, 5.0f);
        gear = gear | tooth.Rotated(Radians(45.0f * static_cast<float>(i)), kCentre);
    }
    // Shrinking brings the tooth tips from 54 to 48.6 pixels from the gear's centre. The hole is
    // cut out of the shape itself, so it is absent from both the silhouette and the steel part.
    gear = (gear - Shape::Circle(kCentre, 15.0f)).Scaled(0.9f, kCentre - Vec2{0.0f, 3.0f});
    s.Silhouette(gear);
    s.Part(gear, kSteel);
}

Shape ArrowRight() {
    return (Shape::Rect({18.0f, 50.0f}, {72.0f, 78.0f}, 6.0f) |
            Shape::Polygon({{62.0f, 24.0f}, {106.0f, 64.0f}, {62.0f, 104.0f}}).Grown(4.0f));
}

void ArrowRightIcon(IconStyle& s) {
    const Shape arrow = ArrowRight();
    s.Silhouette(arrow);
    s.Part(arrow, kBlue);
}

void ArrowLeftIcon(IconStyle& s) {
    // Mirroring about x 64, the middle of the canvas, keeps both arrows identical apart from
    // direction. A change to ArrowRight changes both icons.
    const Shape arrow = ArrowRight().MirroredX(64.0f);
    s.Silhouette(arrow);
    s.Part(arrow, kBlue);
}

void Back(IconStyle& s) {
    const Vec2 c{72.0f, 68.0f};
    // The bend runs from the top clockwise through the right side to the bottom. It ends at y 68 +
    // 28 = 96, where the tail starts with the same thickness value of 10.
    const Shape bend = Shape::Arc(c, 28.0f, 0.0f, kPi, 10.0f);
    const Shape tail = Shape::Capsule({72.0f, 96.0f}, {40.0f, 96.0f}, 10.0f);
    const Shape head = Shape::Polygon({{14.0f, 40.0f}, {48.0f, 15.0f}, {48.0f, 65.0f}}).Grown(4.0f);
    // The rectangle joins the bend to the head. It is centred on y 40, the top of the arc (68 -
    // 28), so moving the centre or radius means moving this bar and the tail as well.
    const Shape arrow = bend | tail | head | Shape::Rect({40.0f, 30.0f}, {76.0f, 50.0f});
    s.Silhouette(arrow);
    s.Part(arrow, kOrange);
}

void Cross(IconStyle& s) {
    const Shape cross = Shape::Capsule({34.0f, 34.0f}, {94.0f, 94.0f}, 12.0f) |
                        Shape::Capsule({94.0f, 34.0f}, {34.0f, 94.0f}, 12.0f);
    s.Silhouette(cross);
    s.Part(cross, kRed);
}

void Play(IconStyle& s) {
    const Shape play = Shape::Polygon({{44.0f, 30.0f}, {98.0f, 64.0f}, {44.0f, 98.0f}}).Grown(9.0f);
    s.Silhouette(play);
    s.Part(play, kGreen);
}

void Home(IconStyle& s) {
    const Shape roof = Shape::Polygon({{64.0f, 16.0f}, {114.0f, 60.0f}, {14.0f, 60.0f}}).Grown(3.0f);
    const Shape chimney = Shape::Rect({82.0f, 20.0f}, {98.0f, 50.0f}, 2.0f);
    const Shape house = Shape::Rect({26.0f, 52.0f}, {102.0f, 112.0f}, 4.0f);
    s.Silhouette(roof | chimney | house);
    // The chimney and walls come before the roof, which then covers the chimney's foot and the top
    // edge of the walls.
    s.Part(chimney, kRed);
    s.Part(house, kCream);
    s.OutlinedPart(roof, kRed);
    // The door shape runs 2 pixels past the walls and is cut at y 112, so it ends level with the
    // bottom of the house.
    s.OutlinedPart(Shape::Rect({52.0f, 76.0f}, {76.0f, 114.0f}, 5.0f) & Shape::Rect({0.0f, 0.0f}, {128.0f, 112.0f}),
                   kBlue);
}

Shape MusicNotes() {
    // The stems end flush with the right edges of the note heads (40 + 15 = 55 and 88 + 15 = 103),
    // and the beam spans the stems' outer edges from x 47 to 103. Moving a head means moving its
    // stem and the beam.
    return Shape::Circle({40.0f, 94.0f}, 15.0f) | Shape::Circle({88.0f, 84.0f}, 15.0f) |
           Shape::Rect({47.0f, 30.0f}, {55.0f, 94.0f}, 2.0f) | Shape::Rect({95.0f, 20.0f}, {103.0f, 84.0f}, 2.0f) |
           Shape::Polygon({{47.0f, 22.0f}, {103.0f, 10.0f}, {103.0f, 30.0f}, {47.0f, 42.0f}}).Grown(1.5f);
}

void Music(IconStyle& s) {
    const Shape notes = MusicNotes();
    s.Silhouette(notes);
    s.Part(notes, kPurple);
}

void Sound(IconStyle& s) {
    const Shape speaker = (Shape::Rect({16.0f, 46.0f}, {44.0f, 82.0f}, 4.0f) |
                           Shape::Polygon({{36.0f, 46.0f}, {66.0f, 20.0f}, {66.0f, 108.0f}, {36.0f, 82.0f}}))
                              .Grown(2.0f);
    // Both waves share one centre and are symmetric about 90 degrees, which points right, away
    // from the speaker.
    const Shape waves = Shape::Arc({64.0f, 64.0f}, 22.0f, Radians(45.0f), Radians(135.0f), 5.0f) |
                        Shape::Arc({64.0f, 64.0f}, 42.0f, Radians(40.0f), Radians(140.0f), 5.0f);
    s.Silhouette(speaker | waves);
    s.Part(speaker, kBlue);
    s.Part(waves, kBlue);
}

void Vibration(IconStyle& s) {
    const Shape phone = Shape::Rect({40.0f, 16.0f}, {88.0f, 112.0f}, 12.0f);
    const Shape buzz = Shape::Polyline({{24.0f, 40.0f}, {14.0f, 52.0f}, {26.0f, 64.0f}, {14.0f, 76.0f}, {24.0f, 88.0f}}, 4.0f);
    // Only the left zigzag is written out; the right one is its reflection about the phone's
    // centre line at x 64.
    const Shape waves = buzz | buzz.MirroredX(64.0f);
    s.Silhouette(phone | waves);
    s.Part(phone, kTeal);
    s.Part(waves, kTeal);
    s.Flat(Shape::Rect({48.0f, 28.0f}, {80.0f, 90.0f}, 4.0f), kNavy.Lighter(0.15f));
    s.Flat(Shape::Circle({64.0f, 101.0f}, 4.5f), kInk);
}

void Trophy(IconStyle& s) {
    // The disc has the same width as the rim block, x 30 to 98, so the sides meet. Its upper part
    // is clipped away because the full disc would reach y 6, above the rim at y 14.
    const Shape bowl = Shape::Rect({30.0f, 14.0f}, {98.0f, 44.0f}, 4.0f) |
                       (Shape::Circle({64.0f, 40.0f}, 34.0f) & Shape::Rect({0.0f, 28.0f}, {128.0f, 128.0f}));
    // Each handle sweeps 220 degrees around its outer side, passing through zero where the end
    // angle is the smaller one. The open ends fall inside the bowl, which is painted afterwards
    // and hides them.
    const Shape handles = Shape::Arc({30.0f, 42.0f}, 15.0f, Radians(160.0f), Radians(20.0f), 5.0f) |
                          Shape::Arc({98.0f, 42.0f}, 15.0f, Radians(340.0f), Radians(200.0f), 5.0f);
    const Shape stem = Shape::Rect({55.0f, 70.0f}, {73.0f, 92.0f});
    const Shape base = Shape::Rect({36.0f, 88.0f}, {92.0f, 112.0f}, 6.0f);
    s.Silhouette(bowl | handles | stem | base);
    s.Part(handles, kGold);
    s.Part(stem, kGold.Darker(0.1f));
    s.Part(bowl, kGold);
    s.OutlinedPart(base, kBrown);
    s.Flat(Shape::Star({64.0f, 42.0f}, 5, 14.0f, 6.5f), kWhite.WithAlpha(0.9f));
}

void ShopBag(IconStyle& s) {
    // The arc goes from left over the top to right, ending at x 44 and 84. The two ink dots below
    // use the same x values, so they look like the points where the handle is fastened.
    const Shape handle = Shape::Arc({64.0f, 46.0f}, 20.0f, Radians(270.0f), Radians(90.0f), 5.5f);
    const Shape bag = Shape::Polygon({{26.0f, 42.0f}, {102.0f, 42.0f}, {108.0f, 112.0f}, {20.0f, 112.0f}}).Grown(3.0f);
    s.Silhouette(handle | bag);
    s.Part(handle, kPink.Darker(0.2f));
    s.Part(bag, kPink);
    const std::vector<Vec2> gem{{54.0f, 66.0f}, {74.0f, 66.0f}, {82.0f, 76.0f}, {64.0f, 98.0f}, {46.0f, 76.0f}};
    s.Flat(Shape::Polygon(gem).Grown(1.0f), kWhite);
    s.Flat(Shape::Circle({44.0f, 54.0f}, 4.0f) | Shape::Circle({84.0f, 54.0f}, 4.0f), kInk);
}

void Backpack(IconStyle& s) {
    // The inventory: a rucksack with a flap, a buckle and a front pocket.
    const Shape handle = Shape::Arc({64.0f, 32.0f}, 15.0f, Radians(270.0f), Radians(90.0f), 5.0f);
    const Shape pack = Shape::Rect({26.0f, 34.0f}, {102.0f, 114.0f}, 22.0f);
    // Intersecting with the pack gives the flap the same rounded shoulders, so it cannot stick out
    // past the pack's outline.
    const Shape flap = pack & Shape::Rect({20.0f, 28.0f}, {108.0f, 62.0f});
    const Shape pocket = Shape::Rect({40.0f, 76.0f}, {88.0f, 106.0f}, 10.0f);
    s.Silhouette(handle | pack);
    s.Part(handle, kBrown.Darker(0.15f));
    s.Part(pack, kOrange);
    s.OutlinedPart(flap, kOrange.Darker(0.18f));
    s.OutlinedPart(pocket, kOrange.Lighter(0.15f));
    // The buckle spans y 54 to 70, straddling the flap's lower edge at y 62, and so must be
    // painted after the flap.
    s.OutlinedPart(Shape::Rect({56.0f, 54.0f}, {72.0f, 70.0f}, 3.0f), kYellow);
}

void Trail(IconStyle& s) {
    // A ball leaving a curve of shrinking puffs behind it.
    const Vec2 head{84.0f, 44.0f};
    const Shape ball = Shape::Circle(head, 23.0f);
    struct Puff {
        Vec2 centre;
        float radius;
        Color color;
    };
    const Puff puffs[] = {{{52.0f, 66.0f}, 15.0f, kOrange},
                          {{32.0f, 86.0f}, 11.0f, kPink},
                          {{20.0f, 106.0f}, 7.5f, kPurple}};
    // Ball and puffs are merged first so that one silhouette surrounds the whole trail and lies
    // behind every part.
    Shape all = ball;
    for (const Puff& p : puffs) {
        all = all | Shape::Circle(p.centre, p.radius);
    }
    s.Silhouette(all);
    // The array runs from the puff nearest the ball to the farthest, so walking it backwards
    // paints the smallest first. Each larger puff then overlaps the one behind it, and the ball
    // ends up on top.
    for (auto it = std::rbegin(puffs); it != std::rend(puffs); ++it) {
        s.OutlinedPart(Shape::Circle(it->centre, it->radius), it->color);
    }
    s.OutlinedPart(ball, kYellow);
    s.Sparkle({104.0f, 90.0f}, 11.0f, kYellow);
    s.Sparkle({44.0f, 26.0f}, 8.0f, kYellow);
}

void Spin(IconStyle& s) {
    const Shape wheel = Shape::Circle({64.0f, 70.0f}, 44.0f);
    const Shape pointer = Shape::Polygon({{53.0f, 13.0f}, {75.0f, 13.0f}, {64.0f, 33.0f}}).Grown(3.0f);
    s.Silhouette(wheel | pointer);
    const Color colours[] = {kRed, kYellow, kBlue, kGreen};
    // Eight sectors of 45 degrees fill the wheel, with sector 0 centred at the top under the
    // pointer. The four colours repeat twice, so opposite sectors match and neighbours differ,
    // including the last and the first.
    for (int i = 0; i < 8; ++i) {
        const float mid = Radians(45.0f * static_cast<float>(i));
        // The half-pixel growth makes neighbouring sectors overlap a little, so no seam shows
        // between them.
        s.Flat(Shape::Wedge({64.0f, 70.0f}, 44.0f, mid - Radians(22.5f), mid + Radians(22.5f)).Grown(0.5f),
               colours[i % 4]);
    }
    s.Ink(Shape::Circle({64.0f, 70.0f}, 42.0f).Outline(2.5f));
    s.OutlinedPart(Shape::Circle({64.0f, 70.0f}, 8.0f), kGold);
    s.OutlinedPart(pointer, kRed);
}

void VideoAd(IconStyle& s) {
    const Shape film = Shape::Rect({12.0f, 26.0f}, {116.0f, 102.0f}, 14.0f);
    s.Silhouette(film);
    s.Part(film, kRed);
    for (int i = 0; i < 6; ++i) {
        // Holes are 9 pixels wide with 7 between them. The sixth runs from x 104 to 113, just
        // inside the film's right edge at 116, so there is no room for another at this spacing.
        const float x = 24.0f + 16.0f * static_cast<float>(i);
        s.Flat(Shape::Rect({x, 31.0f}, {x + 9.0f, 38.0f}, 2.0f) | Shape::Rect({x, 90.0f}, {x + 9.0f, 97.0f}, 2.0f),
               kInk.WithAlpha(0.6f));
    }
    const Shape play = Shape::Polygon({{54.0f, 50.0f}, {80.0f, 64.0f}, {54.0f, 78.0f}}).Grown(4.0f);
    // The enlarged ink copy goes under the white triangle and leaves a dark border around it.
    s.Ink(play.Grown(3.5f));
    s.Flat(play, kWhite);
}

void Gift(IconStyle& s) {
    const Shape box = Shape::Rect({24.0f, 60.0f}, {104.0f, 114.0f}, 6.0f);
    const Shape lid = Shape::Rect({16.0f, 44.0f}, {112.0f, 66.0f}, 6.0f);
    const Shape bow = Shape::Circle({46.0f, 30.0f}, 14.0f).Outline(5.5f) | Shape::Circle({82.0f, 30.0f}, 14.0f).Outline(5.5f);
    s.Silhouette(box | lid | bow);
    s.Part(bow, kYellow);
    s.Part(box, kRed);
    // The ribbon is painted in two pieces because the lid is drawn between them: this one runs
    // down the box from y 66, and the second crosses the lid above it.
    s.Part(Shape::Rect({55.0f, 66.0f}, {73.0f, 114.0f}), kYellow);
    s.OutlinedPart(lid, kRed);
    s.Part(Shape::Rect({55.0f, 44.0f}, {73.0f, 66.0f}), kYellow);
    s.OutlinedPart(Shape::Circle({64.0f, 40.0f}, 9.0f), kYellow);
}

void Info(IconStyle& s) {
    const Shape disc = Shape::Circle(kCentre, 52.0f);
    s.Silhouette(disc);
    s.Part(disc, kBlue);
    const Shape letter = Shape::Circle({64.0f, 38.0f}, 9.0f) | Shape::Rect({56.0f, 54.0f}, {72.0f, 98.0f}, 6.0f);
    // A larger ink copy under the white letter gives it a soft edge against the blue disc.
    s.Ink(letter.Grown(3.0f), 0.5f);
    s.Flat(letter, kWhite);
}

void Restart(IconStyle& s) {
    const Vec2 c{64.0f, 66.0f};
    const float r = 36.0f;
    const float end = Radians(310.0f);
    // The arrowhead is worked out from the arc's end angle, so changing `end` moves and turns it
    // too. At 310 degrees this point is about (36.4, 42.9).
    const Vec2 at = c + Vec2::FromCompass(end) * r;
    // The direction of clockwise travel at the arc's end. At 310 degrees it is about (0.64,
    // -0.77), up and to the right, which puts the tip near (50.6, 26.0) before growth. `side` is
    // the perpendicular that spreads the base of the head.
    const Vec2 tangent{std::cos(end), std::sin(end)};
    const Vec2 side{-tangent.y, tangent.x};
    const Shape arc = Shape::Arc(c, r, Radians(40.0f), end, 10.0f);
    const Shape head = Shape::Polygon({at + tangent * 22.0f, at + side * 20.0f, at - side * 20.0f}).Grown(3.0f);
    s.Silhouette(arc | head);
    s.Part(arc | head, kGreen);
}

Shape TextX2() {
    const Shape x = Shape::Capsule({24.0f, 52.0f}, {48.0f, 84.0f}, 6.5f) | Shape::Capsule({48.0f, 52.0f}, {24.0f, 84.0f}, 6.5f);
    const Vec2 c{84.0f, 56.0f};
    const float r = 15.0f;
    // The diagonal of the 2 starts exactly where its curve stops, about (96.3, 64.6). The angle
    // here must stay equal to the arc's end angle below, or the stroke would break apart.
    const Vec2 arcEnd = c + Vec2::FromCompass(Radians(125.0f)) * r;
    const Shape two = Shape::Arc(c, r, Radians(280.0f), Radians(125.0f), 7.0f) |
                      Shape::Polyline({arcEnd, {68.0f, 90.0f}, {101.0f, 90.0f}}, 7.0f);
    return x | two;
}

void Double(IconStyle& s) {
    const Shape badge = Shape::Star(kCentre - Vec2{0.0f, 2.0f}, 14, 50.0f, 42.0f).Grown(2.0f);
    s.Silhouette(badge);
    s.Part(badge, kOrange);
    const Shape text = TextX2();
    s.Ink(text.Grown(4.0f));
    s.Flat(text, kWhite);
}

void CheckpointFlag(IconStyle& s) {
    const Shape pole = Shape::Rect({26.0f, 14.0f}, {36.0f, 112.0f}, 5.0f);
    std::vector<Vec2> cloth;
    constexpr int kSteps = 16;
    // The upper edge is sampled left to right in 17 points along one full sine wave. A quarter of
    // the way along, at x 54, it dips to y 28.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        cloth.push_back({36.0f + 72.0f * t, 22.0f + 6.0f * std::sin(t * 2.0f * kPi)});
    }
    // The lower edge is added right to left so the points go round the cloth in one loop; in the
    // other direction the outline would cross itself. It uses the same wave 48 pixels lower, so
    // the flag's height stays constant.
    for (int i = kSteps; i >= 0; --i) {
        const float t = static_cast<float>(i) / kSteps;
        cloth.push_back({36.0f + 72.0f * t, 70.0f + 6.0f * std::sin(t * 2.0f * kPi)});
    }
    const Shape flag = Shape::Polygon(cloth).Grown(2.0f);
    const Shape foot = Shape::Rect({14.0f, 104.0f}, {48.0f, 114.0f}, 5.0f);
    s.Silhouette(pole | flag | foot);
    s.Part(flag, kGreen);
    s.Flat(Shape::Star({72.0f, 47.0f}, 5, 15.0f, 7.0f), kWhite);
    // The pole follows the flag so that it covers the cloth edge, which growth pushes past x 36
    // into the pole.
    s.Part(pole, kSteel);
    s.OutlinedPart(foot, kSteel.Darker(0.15f));
}

void HitMarker(IconStyle& s) {
    std::vector<Vec2> spikes;
    constexpr int kPoints = 11;
    const float radii[] = {52.0f, 44.0f, 54.0f, 47.0f, 50.0f};
    for (int i = 0; i < kPoints * 2; ++i) {
        const float a = kPi * static_cast<float>(i) / kPoints;
        // Even points are spike tips that cycle through the five radii, and odd points are the
        // valleys at 32. The uneven tips make the burst look irregular: points 0, 2 and 4 get 52,
        // 44 and 54, and point 10 starts again at 52.
        const float r = i % 2 == 0 ? radii[(i / 2) % 5] : 32.0f;
        spikes.push_back(kCentre + Vec2::FromCompass(a) * r);
    }
    const Shape burst = Shape::Polygon(spikes).Grown(2.0f);
    s.Silhouette(burst);
    s.Part(burst, kRed);
    s.Flat(Shape::Star(kCentre, 8, 34.0f, 20.0f, 0.2f).Grown(1.0f), kYellow);
    const Shape mark = Shape::Rect({58.0f, 38.0f}, {70.0f, 72.0f}, 5.0f) | Shape::Circle({64.0f, 84.0f}, 7.0f);
    s.Ink(mark.Grown(3.0f));
    s.Flat(mark, kWhite);
}

}  // namespace

// The first string becomes the output name, so names must stay distinct. The off variants reuse
// the on drawing through Crossed, so editing Music, Sound or Vibration updates both pictures of
// the pair. Each call has its own canvas, so the order does not affect the images.
void DrawIconSprites(SpriteWriter& out) {
    Draw(out, "diamond", Diamond);
    Draw(out, "gem_stack", GemStack);
    Draw(out, "coin", Coin);
    Draw(out, "coin_stack", CoinStack);
    Draw(out, "lock", Lock);
    Draw(out, "star", Star);
    Draw(out, "check", Check);
    Draw(out, "gear", Gear);
    Draw(out, "arrow_left", ArrowLeftIcon);
    Draw(out, "arrow_right", ArrowRightIcon);
    Draw(out, "back", Back);
    Draw(out, "cross", Cross);
    Draw(out, "play", Play);
    Draw(out, "home", Home);
    Draw(out, "music_on", Music);
    Draw(out, "music_off", Crossed(Music));
    Draw(out, "sound_on", Sound);
    Draw(out, "sound_off", Crossed(Sound));
    Draw(out, "vibration_on", Vibration);
    Draw(out, "vibration_off", Crossed(Vibration));
    Draw(out, "trophy", Trophy);
    Draw(out, "shop_bag", ShopBag);
    Draw(out, "backpack", Backpack);
    Draw(out, "trail", Trail);
    Draw(out, "spin", Spin);
    Draw(out, "video_ad", VideoAd);
    Draw(out, "gift", Gift);
    Draw(out, "info", Info);
    Draw(out, "restart", Restart);
    Draw(out, "double", Double);
    Draw(out, "checkpoint_flag", CheckpointFlag);
    Draw(out, "hit_marker", HitMarker);
}

}  // namespace spritegen
