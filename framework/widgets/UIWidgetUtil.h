#pragma once
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/features/AssetRef.h"

// Shows a picture by resource path on an image (nothing for an empty path).
inline void ShowSprite(eng::Image* image, const SpriteRef& icon, bool nativeSize = false) {
    if (!image) return;
    image->SetSprite(icon.empty() ? nullptr : eng::Resources::Load<eng::Sprite>(icon.path));
    if (nativeSize && image->sprite) image->SetNativeSize();
}
