#pragma once

#include <string>

#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/SpriteWriter.h"

namespace spritegen {

constexpr int kSkinCount = 12;
constexpr int kSkinTextureSize = 256;

// "skin_01" for 1.
std::string SkinName(int number);

// Skin `number` (1 to kSkinCount): an opaque pattern that tiles in both directions, so that it
// wraps round a character's body without seams.
Canvas DrawSkinTexture(int number);

// Every skin texture as Sprites/Skins/skin_NN.
void DrawSkinTextures(SpriteWriter& out);

}  // namespace spritegen
