#pragma once

#include "tools/spritegen/Shape.h"

// Small figures shared by the trail icons and the particle textures.
namespace spritegen::motifs {

// Four-pointed twinkle reaching `size` from its centre.
Shape Twinkle(Vec2 centre, float size);
// Upright flame about `size` tall, its round base centred near the bottom.
Shape Flame(Vec2 centre, float size);
// Cloud of three overlapping balls, about `size` wide.
Shape Puff(Vec2 centre, float size);

}  // namespace spritegen::motifs
