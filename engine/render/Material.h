#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace eng {

class Texture;

// How a surface looks. Shaders: "Standard" (lit), "Unlit", "Water", "UI/Default", "UI/Grayscale".
struct Material {
    std::string shader = "Standard";
    Color color = Color::white();
    std::string texture;  // resource path of a picture; empty for none
    Vector2 tiling{1, 1};
    Vector2 offset{0, 0};
    Color emission = Color::black();
    bool transparent = false;
    float smoothness = 0.2f;

    bool lit() const { return shader == "Standard" || shader == "Water"; }
    // The picture, loaded on first use (null when there is none or it is missing).
    Texture* mainTexture() const;

    void Reflect(Fields& f) {
        f("shader", shader);
        f("color", color);
        f("texture", texture);
        f("tiling", tiling);
        f("offset", offset);
        f("emission", emission);
        f("transparent", transparent);
        f("smoothness", smoothness);
    }
    bool operator==(const Material&) const = default;
};

}  // namespace eng
