#pragma once

#include "tools/spritegen/SpriteWriter.h"

namespace spritegen {

// White particle textures under Sprites/Particles, tinted by the particle colour.
void DrawParticleSprites(SpriteWriter& out);

}  // namespace spritegen
