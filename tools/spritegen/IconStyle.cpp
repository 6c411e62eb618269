/*
 * Draws icon figures onto a borrowed canvas in painter's order, so each call covers what was drawn
 * before it. The outline and shadow of the whole figure go down first, then shaded parts, then
 * flat marks and ink lines. Shading works by shape arithmetic: a slightly shrunken copy minus a
 * shifted copy of itself leaves a thin band along one side.
 */
#include "tools/spritegen/IconStyle.h"

#include "tools/spritegen/Palette.h"

namespace spritegen {

namespace {

constexpr float kOutline = 5.0f;
constexpr float kShadowDrop = 4.0f;
constexpr float kShadowSoftness = 2.5f;
constexpr float kShadowAlpha = 0.35f;

}  // namespace

// Keeps a reference to the canvas, so the canvas must outlive this object.
IconStyle::IconStyle(Canvas& canvas, float unit) : canvas_(canvas), unit_(unit) {}

float IconStyle::OutlineWidth() const { return kOutline * unit_; }

void IconStyle::Silhouette(const Shape& shape) {
    // The outline is the shape grown by 5 pixels at unit 1 and filled whole; the parts drawn later
    // cover all but its rim.
    const Shape outer = shape.Grown(OutlineWidth());
    canvas_.Shadow(outer, {0.0f, kShadowDrop * unit_}, kShadowSoftness * unit_, palette::kInk.WithAlpha(kShadowAlpha));
    canvas_.Fill(outer, palette::kInk);
}

void IconStyle::Part(const Shape& shape, Color base) {
    // The gradient spans the bounding box, so a shape that does not fill its box shows only a
    // section of it.
    const Shape::Box& b = shape.Bounds();
    Part(shape, Paint::Linear({0.0f, b.min.y}, {0.0f, b.max.y}, base.Lighter(0.22f), base.Darker(0.08f)),
         base.Darker(0.35f));
}

void IconStyle::Part(const Shape& shape, const Paint& fill, Color shade) {
    canvas_.Fill(shape, fill);
    const float inset = 2.5f * unit_;
    // A part thinner than 5 pixels at unit 1 shrinks to nothing here and gets almost no light or
    // shade.
    const Shape inner = shape.Grown(-inset);
    // Shade along the bottom edge, light along the top edge.
    canvas_.Fill(inner - inner.Translated({0.0f, -4.0f * unit_}), shade.WithAlpha(0.35f));
    // The copy moves right as well as down, so the light also leaves a narrow strip on left-facing
    // edges.
    canvas_.Fill(inner - inner.Translated({1.5f * unit_, 4.5f * unit_}), palette::kWhite.WithAlpha(0.55f));
}

void IconStyle::OutlinedPart(const Shape& shape, Color base) {
    // Painted over whatever is already there, so the parts it overlaps must come first. At unit 1
    // the line is 3.5 pixels, thinner than the silhouette's 5.
    canvas_.Fill(shape.Grown(OutlineWidth() * 0.7f), palette::kInk);
    Part(shape, base);
}

void IconStyle::Ink(const Shape& shape, float alpha) { canvas_.Fill(shape, palette::kInk.WithAlpha(alpha)); }

void IconStyle::Flat(const Shape& shape, Color color) { canvas_.Fill(shape, color); }

// The size is in canvas pixels and is not scaled by the unit.
void IconStyle::Sparkle(Vec2 centre, float size, Color color) {
    canvas_.Fill(Shape::Star(centre, 4, size, size * 0.28f), color);
}

}  // namespace spritegen
