/*
 * Makes sprites from values given in code or from a picture path, and converts a sprite's pixel
 * rectangle to texture coordinates. Loading takes the texture first, because its size gives the
 * rectangle, and then lets a settings file replace border and pivot.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace eng {

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, Rect rect, Vector2 pivot, Vector4 border) {
    auto s = std::make_unique<Sprite>();
    s->texture = texture;
    s->rect = rect;
    s->pivot = pivot;
    s->border = border;
    return s;
}

Rect Sprite::uvRect() const {
    const Texture* t = texture.get();
    // Without a texture, or with one of zero size, the full square is returned instead of dividing
    // by zero. A 32x16 rect at (64, 0) in a 128x64 texture gives (0.5, 0, 0.25, 0.25).
    if (!t || t->width() == 0 || t->height() == 0) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

namespace {
std::unique_ptr<Object> LoadSprite(const std::string& path) {
    Texture* tex = Resources::LoadChecked<Texture>(path);
    auto s = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    if (Resources::Find(path + ".json")) {
        const auto j = Resources::ReadJson(path);
        // A missing key leaves the default as it was; one of another shape stops the load with an
        // error that names the key.
        auto read4 = [&](const char* key, Vector4& out) {
            if (!j.contains(key)) return;
            const auto& a = j[key];
            if (!a.is_array() || a.size() != 4) throw ContentError(path + ".json", key, "expected [left, bottom, right, top]");
            out = Vector4{a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
        };
        read4("border", s->border);
        if (j.contains("pivot")) {
            const auto& p = j["pivot"];
            if (!p.is_array() || p.size() != 2) throw ContentError(path + ".json", "pivot", "expected [x, y]");
            s->pivot = Vector2{p[0].get<float>(), p[1].get<float>()};
        }
    }
    s->SetName(tex->name());
    return s;
}
}  // namespace

std::unique_ptr<Object> Sprite::LoadAsset(const std::string& path) { return LoadSprite(path); }

}  // namespace eng
