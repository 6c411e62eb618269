#pragma once

#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/Color.h"
#include "tools/spritegen/Shape.h"

namespace spritegen {

// The sticker look shared by icons and shop pictures: a soft drop shadow, a thick ink outline
// around the whole silhouette, and parts filled with a top-lit gradient, a rim highlight and a
// bottom shade.
class IconStyle {
public:
    // Outline and shadow sizes scale with `unit` (1 for a 128-pixel icon).
    explicit IconStyle(Canvas& canvas, float unit = 1.0f);

    float OutlineWidth() const;

    // Shadow and outline of the whole figure; draw this first, then the parts.
    void Silhouette(const Shape& shape);
    // One coloured part of the figure.
    void Part(const Shape& shape, Color base);
    // A part filled with `fill` (a texture, say) under the same light and shade as Part.
    void Part(const Shape& shape, const Paint& fill, Color shade);
    // A part with an outline of its own, for parts that overlap others.
    void OutlinedPart(const Shape& shape, Color base);
    // Flat ink line work on top of the parts.
    void Ink(const Shape& shape, float alpha = 1.0f);
    // Flat colour without shading (glints, small marks).
    void Flat(const Shape& shape, Color color);
    // A little four-pointed sparkle.
    void Sparkle(Vec2 centre, float size, Color color);

private:
    Canvas& canvas_;
    float unit_;
};

}  // namespace spritegen
