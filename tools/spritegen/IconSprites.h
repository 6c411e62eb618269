#pragma once

#include "tools/spritegen/SpriteWriter.h"

namespace spritegen {

// Full-colour 128x128 icons with an ink outline under Sprites/Icons.
void DrawIconSprites(SpriteWriter& out);

}  // namespace spritegen
