#pragma once

#include <functional>
#include <vector>

#include "tools/spritegen/Vec2.h"

namespace spritegen {

// A 2D region given by a signed distance (negative inside, in pixels) and a conservative
// bounding box. Combinators keep the distance a lower bound of the true one, which is all the
// rasteriser needs to find the edge band it supersamples.
class Shape {
public:
    struct Box {
        Vec2 min;
        Vec2 max;
    };
    using DistanceFn = std::function<float(Vec2)>;

    Shape(DistanceFn distance, Box bounds);

    float Distance(Vec2 p) const { return distance_(p); }
    const Box& Bounds() const { return bounds_; }

    static Shape Everything();
    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, float radiusX, float radiusY);
    static Shape Rect(Vec2 min, Vec2 max, float cornerRadius = 0.0f);
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    static Shape Polyline(const std::vector<Vec2>& points, float radius);
    static Shape Polygon(std::vector<Vec2> points);
    // Stroke along a circle from compass angle `from` clockwise to `to` (radians), round caps.
    static Shape Arc(Vec2 centre, float radius, float from, float to, float halfWidth);
    // Pie slice between two compass angles (clockwise from `from`, less than half a turn).
    static Shape Wedge(Vec2 centre, float radius, float from, float to);
    static Shape Star(Vec2 centre, int points, float outer, float inner, float rotation = 0.0f);
    // Heart whose overall width is `width`, centred on `centre`.
    static Shape Heart(Vec2 centre, float width);
    // Everything on the side of the line through `point` that `normal` points away from.
    static Shape HalfPlane(Vec2 point, Vec2 normal);

    Shape operator|(const Shape& o) const;  // union
    Shape operator&(const Shape& o) const;  // intersection
    Shape operator-(const Shape& o) const;  // difference

    Shape Grown(float amount) const;
    Shape Outline(float halfWidth) const;
    Shape Translated(Vec2 offset) const;
    Shape Rotated(float angle, Vec2 pivot) const;
    Shape Scaled(float factor, Vec2 pivot) const;
    Shape MirroredX(float axisX) const;

private:
    DistanceFn distance_;
    Box bounds_;
};

}  // namespace spritegen
