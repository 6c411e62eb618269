#pragma once

#include "tools/spritegen/SpriteWriter.h"

namespace spritegen {

// White, tintable interface shapes under Sprites, most of them nine-sliced.
void DrawUiSprites(SpriteWriter& out);

}  // namespace spritegen
