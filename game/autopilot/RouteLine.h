#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A route polyline on the ground plane, measured by distance along it.
class RouteLine {
public:
    RouteLine() = default;
    RouteLine(const std::vector<eng::Vector3>& points, float width);

    bool Empty() const { return points_.size() < 2; }
    float length() const { return cum_.empty() ? 0.0f : cum_.back(); }
    float width() const { return width_; }

    // Distance along the route of the point nearest p, searching the segments around `seg`
    // (updated to the nearest one); `lateral` gets the distance from the route.
    float Project(eng::Vector2 p, int& seg, float& lateral) const;
    // The same over the whole route.
    float Project(eng::Vector2 p, float& lateral) const;
    // The segment nearest p over the whole route.
    int NearestSegment(eng::Vector2 p) const;
    // The point `s` along the route, clamped to its ends.
    eng::Vector2 PointAt(float s) const;
    // The unit direction of the route at `s` (of its first or last segment beyond the ends).
    eng::Vector2 DirectionAt(float s) const;

private:
    float ProjectOn(int i, eng::Vector2 p, float& dist) const;

    std::vector<eng::Vector2> points_;
    std::vector<float> cum_;
    float width_ = 3.5f;
};
