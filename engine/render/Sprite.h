#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace eng {

// A region of a texture for the UI. Loaded by resource path: the picture "<path>.png"
// and, when present, "<path>.json" with {"border": [left, bottom, right, top], "pivot": [x, y]}
// (border in pixels, for nine-slice drawing).
class Sprite : public Object {
public:
    // Resources loader: a picture and its optional .json (rect, border, pivot).
    static std::unique_ptr<Object> LoadAsset(const std::string& path);

    Ref<Texture> texture;
    Rect rect;                   // pixels within the texture
    Vector4 border;              // left, bottom, right, top, in pixels
    Vector2 pivot{0.5f, 0.5f};   // fraction of the rect
    float pixelsPerUnit = 100.0f;

    // A sprite covering a whole texture.
    static std::unique_ptr<Sprite> Create(Texture* texture, Rect rect, Vector2 pivot = Vector2{0.5f, 0.5f}, Vector4 border = Vector4{});
    // UV rectangle of the sprite within its texture (0..1).
    Rect uvRect() const;
};

}  // namespace eng
