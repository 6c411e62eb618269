#pragma once

#include "tools/spritegen/SpriteWriter.h"

namespace spritegen {

// Shop pictures under Sprites/Icons: skins, models, dances and trails.
void DrawCatalogueIcons(SpriteWriter& out);

}  // namespace spritegen
