/*
 * Builds small figures as unions of basic shapes, sized in proportion to one length and placed
 * around a centre, with y growing downwards.
 */
#include "tools/spritegen/Motifs.h"

namespace spritegen::motifs {

Shape Twinkle(Vec2 centre, float size) { return Shape::Star(centre, 4, size, size * 0.28f); }

Shape Flame(Vec2 centre, float size) {
    // A ball for the base and a curved point above it, leaning a little to the right.
    const float r = size * 0.3f;
    // For size 90 the ball has radius 27 and sits 18 below the centre, so the figure runs from 54
    // above the centre to 45 below.
    const Vec2 base = centre + Vec2{0.0f, size * 0.2f};
    const Shape tip = Shape::Polygon({base + Vec2{-r, 0.0f}, base + Vec2{-r * 0.55f, -r * 1.4f},
                                      base + Vec2{r * 0.25f, -size * 0.8f}, base + Vec2{r * 0.6f, -r * 1.2f},
                                      base + Vec2{r, 0.0f}});
    // The polygon's flat base is the ball's own diameter, so the two join without a gap.
    return Shape::Circle(base, r) | tip;
}

Shape Puff(Vec2 centre, float size) {
    const float r = size * 0.25f;
    // The balls span about 0.94 of the size; the rounded bar fills the notches between them along
    // the bottom.
    return Shape::Circle(centre + Vec2{-r * 0.95f, r * 0.25f}, r * 0.9f) |
           Shape::Circle(centre + Vec2{r * 0.1f, -r * 0.3f}, r * 1.15f) |
           Shape::Circle(centre + Vec2{r * 1.05f, r * 0.3f}, r * 0.85f) |
           Shape::Rect(centre + Vec2{-r * 1.6f, 0.0f}, centre + Vec2{r * 1.6f, r * 1.1f}, r * 0.5f);
}

}  // namespace spritegen::motifs
