/*
 * Turns flat colours, gradients and images into one kind of object, a function from position to
 * colour. The factories capture their settings by value in a lambda, except that an image is held
 * by pointer. Linear gradients reduce a position to one number along an axis and look it up in a
 * list of colour stops.
 */
#include "tools/spritegen/Paint.h"

#include <algorithm>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

namespace {

// Stops must be non-empty and in ascending order. Positions before the first or after the last
// take the end colours. Two stops at the same position make a hard edge: the earlier colour
// applies up to it, the later one just beyond.
Color Interpolate(const Paint::Stops& stops, float t) {
    if (t <= stops.front().first) {
        return stops.front().second;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            const float k = span > 0.0f ? (t - stops[i - 1].first) / span : 1.0f;
            return stops[i - 1].second.Mix(stops[i].second, k);
        }
    }
    return stops.back().second;
}

}  // namespace

Paint::Paint(Color color) : fn_([color](Vec2) { return color; }) {}

Paint::Paint(ColorFn fn) : fn_(std::move(fn)) {}

Paint Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) { return Linear(from, to, Stops{{0.0f, a}, {1.0f, b}}); }

Paint Paint::Linear(Vec2 from, Vec2 to, Stops stops) {
    const Vec2 axis = to - from;
    // The floor avoids dividing by zero when both ends coincide; the position is then 0
    // everywhere.
    const float len2 = std::max(axis.Dot(axis), 1e-6f);
    return Paint(ColorFn([from, axis, len2, stops = std::move(stops)](Vec2 p) {
        // Projects the point onto the axis. From (0, 10) to (0, 50), a point at y = 20 gives 10 *
        // 40 / 1600 = 0.25, whatever its x.
        return Interpolate(stops, (p - from).Dot(axis) / len2);
    }));
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return Paint(ColorFn([=](Vec2 p) {
        // Beyond the radius the outer colour continues unchanged. The radius must not be zero.
        return inner.Mix(outer, std::clamp((p - centre).Length() / radius, 0.0f, 1.0f));
    }));
}

Paint Paint::Image(const Canvas& image, float scale, Vec2 offset) {
    // The canvas must outlive this paint and its copies, because only its address is captured.
    const Canvas* source = &image;
    return Paint(ColorFn([source, scale, offset](Vec2 p) {
        // Box filter over the destination pixel's footprint in the source.
        const Vec2 centre = (p + offset) * scale;
        // Each sample sits in the middle of one quarter of the footprint: at scale 4 the footprint
        // is 4 source pixels wide and the samples lie 1 pixel either side of its centre. The
        // offset was added before scaling, so it counts in destination pixels.
        const float q = scale * 0.25f;
        Color sum{0.0f, 0.0f, 0.0f, 0.0f};
        for (Vec2 d : {Vec2{-q, -q}, Vec2{q, -q}, Vec2{-q, q}, Vec2{q, q}}) {
            const Color c = source->Sample(centre + d);
            sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f, sum.a + c.a * 0.25f};
        }
        return sum;
    }));
}

}  // namespace spritegen
