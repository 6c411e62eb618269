/*
 * Resolves a material's picture path through Resources, giving null for an empty path.
 */
#include "engine/render/Material.h"

#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace eng {

Texture* Material::mainTexture() const {
    if (texture.empty()) return nullptr;
    return Resources::Load<Texture>(texture);
}

}  // namespace eng
