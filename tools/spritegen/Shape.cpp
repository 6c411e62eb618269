/*
 * Represents figures as signed distance functions, negative inside and positive outside, each
 * paired with a bounding box. Factories build basic figures; operators and transforms wrap copies
 * of their operands in a new function, so results do not depend on the originals staying alive. A
 * transform leaves the figure alone and maps the query point back into its space. Every operation
 * must also derive a box that encloses the new figure. Coordinates have y growing downwards, and
 * angles are compass angles, clockwise from the top.
 */
#include "tools/spritegen/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace spritegen {

namespace {

// Stands in for infinity in unbounded boxes and as the starting value of minimum searches.
constexpr float kHuge = 1.0e8f;

// A negative amount shrinks the box and can push its min past its max.
Shape::Box Grow(const Shape::Box& b, float amount) {
    return {{b.min.x - amount, b.min.y - amount}, {b.max.x + amount, b.max.y + amount}};
}

Shape::Box BoxOf(const std::vector<Vec2>& points) {
    // Starts inside out so that the first point sets both corners; with no points the box stays
    // inverted.
    Shape::Box box{{kHuge, kHuge}, {-kHuge, -kHuge}};
    for (const Vec2& p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = ba.Dot(ba);
    // The clamp keeps the nearest point on the segment rather than on the endless line. A segment
    // of zero length counts as its start point.
    const float h = len2 > 0.0f ? std::clamp(pa.Dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

// Compass angle of a direction, in [0, 2pi).
float CompassAngle(Vec2 d) {
    // The swapped arguments and the negated y put zero at the top and run clockwise: direction (1,
    // 0) gives a quarter turn.
    const float a = std::atan2(d.x, -d.y);
    return a < 0.0f ? a + 2.0f * kPi : a;
}

float WrapAngle(float a) {
    a = std::fmod(a, 2.0f * kPi);
    return a < 0.0f ? a + 2.0f * kPi : a;
}

}  // namespace

Shape::Shape(DistanceFn distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

Shape Shape::Everything() {
    return Shape([](Vec2) { return -kHuge; }, {{-kHuge, -kHuge}, {kHuge, kHuge}});
}

Shape Shape::Circle(Vec2 centre, float radius) {
    return Shape([centre, radius](Vec2 p) { return (p - centre).Length() - radius; },
                 {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}});
}

Shape Shape::Ellipse(Vec2 centre, float radiusX, float radiusY) {
    return Shape(
        [centre, radiusX, radiusY](Vec2 p) {
            // The implicit function divided by its gradient: close to the true distance near the edge.
            const Vec2 q{(p.x - centre.x) / radiusX, (p.y - centre.y) / radiusY};
            const float k0 = q.Length();
            const float k1 = Vec2{q.x / radiusX, q.y / radiusY}.Length();
            // Exactly at the centre the gradient vanishes and the quotient would be 0 / 0, so the
            // depth there is the smaller radius.
            if (k1 <= 0.0f) {
                return -std::min(radiusX, radiusY);
            }
            return k0 * (k0 - 1.0f) / k1;
        },
        {{centre.x - radiusX, centre.y - radiusY}, {centre.x + radiusX, centre.y + radiusY}});
}

Shape Shape::Rect(Vec2 min, Vec2 max, float cornerRadius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    // A corner radius larger than half a side would turn the box inside out, so it is capped; a
    // square with a large radius becomes a circle.
    const float r = std::min({cornerRadius, half.x, half.y});
    return Shape(
        [centre, half, r](Vec2 p) {
            const Vec2 d = p - centre;
            // Folds the point into one quadrant and measures from the box shrunk by r. For a 40 by
            // 20 box with r = 5, a point 25 to the right of the centre gives q = (10, -5) and a
            // distance of 10 + 0 - 5 = 5.
            const Vec2 q{std::fabs(d.x) - half.x + r, std::fabs(d.y) - half.y + r};
            const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        {min, max});
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape([a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; },
                 Grow(BoxOf({a, b}), radius));
}

Shape Shape::Polyline(const std::vector<Vec2>& points, float radius) {
    return Shape(
        [points, radius](Vec2 p) {
            float d = kHuge;
            // Needs at least two points; with fewer there is no segment and the shape covers
            // nothing.
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
            }
            return d - radius;
        },
        Grow(BoxOf(points), radius));
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    const Box box = BoxOf(points);
    return Shape(
        [pts = std::move(points)](Vec2 p) {
            float d = kHuge;
            bool inside = false;
            // j trails i by one and starts at the last point, which closes the outline without
            // repeating the first point.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vec2 a = pts[j];
                const Vec2 b = pts[i];
                d = std::min(d, SegmentDistance(p, a, b));
                // Even-odd test: each edge crossed by a ray going right flips the state, so
                // self-overlapping areas can count as outside. Comparing both ends the same way
                // counts a shared corner once and skips horizontal edges, which avoids dividing by
                // zero below.
                if ((b.y > p.y) != (a.y > p.y) &&
                    p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
                    inside = !inside;
                }
            }
            return inside ? -d : d;
        },
        box);
}

Shape Shape::Arc(Vec2 centre, float radius, float from, float to, float halfWidth) {
    // Wrapping lets an arc pass the top: from 350 to 10 degrees is -340, which becomes a span of
    // 20.
    const float span = WrapAngle(to - from);
    const Vec2 capA = centre + Vec2::FromCompass(from) * radius;
    const Vec2 capB = centre + Vec2::FromCompass(to) * radius;
    return Shape(
        [=](Vec2 p) {
            const Vec2 d = p - centre;
            if (WrapAngle(CompassAngle(d) - from) <= span) {
                return std::fabs(d.Length() - radius) - halfWidth;
            }
            // Outside the span the nearest part is one of the two ends, which gives the arc round
            // caps.
            return std::min((p - capA).Length(), (p - capB).Length()) - halfWidth;
        },
        Grow({centre, centre}, radius + halfWidth));
}

Shape Shape::Wedge(Vec2 centre, float radius, float from, float to) {
    const Vec2 a = Vec2::FromCompass(from);
    const Vec2 b = Vec2::FromCompass(to);
    // Inward normals of the two straight sides.
    const Vec2 na{-a.y, a.x};
    const Vec2 nb{b.y, -b.x};
    // The normals are negated because a half plane is solid on the side its normal points away
    // from. Both sides must hold at once, so the wedge may span at most half a turn.
    return Circle(centre, radius) & HalfPlane(centre, -na) & HalfPlane(centre, -nb);
}

Shape Shape::Star(Vec2 centre, int points, float outer, float inner, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Even steps lie on the outer radius and odd ones on the inner, so with no rotation the
        // first tip points straight up. Five points give ten corners, 36 degrees apart.
        const float angle = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back(centre + Vec2::FromCompass(angle) * (i % 2 == 0 ? outer : inner));
    }
    return Polygon(std::move(pts));
}

Shape Shape::Heart(Vec2 centre, float width) {
    // Two lobes on the upper sides of a square standing on its corner.
    const float h = width / (2.0f * (0.5f + std::sqrt(0.5f)));
    // The figure reaches about 1.207h up but only h down; moving it by half the difference centres
    // it vertically.
    const Vec2 o = centre + Vec2{0.0f, 0.1035f * h};
    // Half the length of a diamond side, so each lobe's diameter is exactly the side it sits on.
    const float r = h * std::sqrt(0.5f);
    Shape diamond = Polygon({o + Vec2{0.0f, -h}, o + Vec2{h, 0.0f}, o + Vec2{0.0f, h}, o + Vec2{-h, 0.0f}});
    return diamond | Circle(o + Vec2{-h * 0.5f, -h * 0.5f}, r) | Circle(o + Vec2{h * 0.5f, -h * 0.5f}, r);
}

Shape Shape::HalfPlane(Vec2 point, Vec2 normal) {
    const Vec2 n = normal.Normalized();
    // Normalising keeps the result a true distance in pixels. The box is unbounded, so intersect
    // with a finite shape to limit it.
    return Shape([point, n](Vec2 p) { return (p - point).Dot(n); }, {{-kHuge, -kHuge}, {kHuge, kHuge}});
}

Shape Shape::operator|(const Shape& o) const {
    return Shape([a = *this, b = o](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); },
                 {{std::min(bounds_.min.x, o.bounds_.min.x), std::min(bounds_.min.y, o.bounds_.min.y)},
                  {std::max(bounds_.max.x, o.bounds_.max.x), std::max(bounds_.max.y, o.bounds_.max.y)}});
}

Shape Shape::operator&(const Shape& o) const {
    // The overlap of the boxes encloses the result; boxes that do not meet give a min greater than
    // the max.
    return Shape([a = *this, b = o](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); },
                 {{std::max(bounds_.min.x, o.bounds_.min.x), std::max(bounds_.min.y, o.bounds_.min.y)},
                  {std::min(bounds_.max.x, o.bounds_.max.x), std::min(bounds_.max.y, o.bounds_.max.y)}});
}

Shape Shape::operator-(const Shape& o) const {
    // Negating a distance swaps inside and outside. Cutting away can only shrink the figure, so
    // the original box still encloses it.
    return Shape([a = *this, b = o](Vec2 p) { return std::max(a.Distance(p), -b.Distance(p)); }, bounds_);
}

Shape Shape::Grown(float amount) const {
    // A negative amount shrinks the shape. Growing a sharp corner rounds it where the distance
    // outside is exact.
    return Shape([a = *this, amount](Vec2 p) { return a.Distance(p) - amount; }, Grow(bounds_, amount));
}

Shape Shape::Outline(float halfWidth) const {
    // The band lies on both sides of the edge and is twice halfWidth wide in total.
    return Shape([a = *this, halfWidth](Vec2 p) { return std::fabs(a.Distance(p)) - halfWidth; },
                 Grow(bounds_, halfWidth));
}

Shape Shape::Translated(Vec2 offset) const {
    return Shape([a = *this, offset](Vec2 p) { return a.Distance(p - offset); },
                 {bounds_.min + offset, bounds_.max + offset});
}

Shape Shape::Rotated(float angle, Vec2 pivot) const {
    std::vector<Vec2> corners;
    // All four corners are turned, because any of them may become an extreme; the new box is often
    // larger than the figure.
    for (Vec2 c : {bounds_.min, Vec2{bounds_.max.x, bounds_.min.y}, bounds_.max, Vec2{bounds_.min.x, bounds_.max.y}}) {
        corners.push_back(pivot + (c - pivot).Rotated(angle));
    }
    return Shape([a = *this, angle, pivot](Vec2 p) { return a.Distance(pivot + (p - pivot).Rotated(-angle)); },
                 BoxOf(corners));
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
    // Multiplying by the factor turns the inner distance back into pixels, so later growing and
    // outlining keep their true widths. The factor must be positive.
    return Shape([a = *this, factor, pivot](Vec2 p) { return a.Distance(pivot + (p - pivot) / factor) * factor; },
                 {pivot + (bounds_.min - pivot) * factor, pivot + (bounds_.max - pivot) * factor});
}

Shape Shape::MirroredX(float axisX) const {
    // Mirroring swaps left and right, so the new min comes from the old max: about axis 64, a box
    // from 10 to 30 becomes 98 to 118.
    return Shape([a = *this, axisX](Vec2 p) { return a.Distance({2.0f * axisX - p.x, p.y}); },
                 {{2.0f * axisX - bounds_.max.x, bounds_.min.y}, {2.0f * axisX - bounds_.min.x, bounds_.max.y}});
}

}  // namespace spritegen
