#pragma once

#include "tools/spritegen/SpriteWriter.h"

namespace spritegen {

// The lucky wheel in pieces: a tintable segment, the rim, the hub and the pointer.
void DrawWheelSprites(SpriteWriter& out);

}  // namespace spritegen
