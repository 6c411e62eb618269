#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "tools/spritegen/Color.h"
#include "tools/spritegen/Vec2.h"

namespace spritegen {

class Canvas;

// Colour as a function of position: flat colours, gradients, images.
class Paint {
public:
    using ColorFn = std::function<Color(Vec2)>;
    using Stops = std::vector<std::pair<float, Color>>;

    Paint(Color color);  // NOLINT: a colour is a paint
    explicit Paint(ColorFn fn);

    Color At(Vec2 p) const { return fn_(p); }

    static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);
    static Paint Linear(Vec2 from, Vec2 to, Stops stops);
    static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
    // Samples `image` (kept by reference) repeated, `scale` image pixels per destination pixel.
    static Paint Image(const Canvas& image, float scale, Vec2 offset = {});

private:
    ColorFn fn_;
};

}  // namespace spritegen
