/*
 * Converts between ground positions and distances along a polyline. The constructor fills points_
 * and cum_ in step, cum_[i] being the length up to point i; Project goes from position to
 * distance, PointAt and DirectionAt go back by searching cum_, which must keep rising.
 */
#include "game/autopilot/RouteLine.h"

#include <algorithm>
#include <limits>

using eng::Vector2;

RouteLine::RouteLine(const std::vector<eng::Vector3>& points, float width) : width_(width) {
    for (const auto& p : points) {
        const Vector2 q{p.x, p.z};
        // Near-duplicates are dropped because the other methods divide by segment length.
        if (!points_.empty() && (q - points_.back()).magnitude() < 1e-4f) continue;
        cum_.push_back(points_.empty() ? 0.0f : cum_.back() + (q - points_.back()).magnitude());
        points_.push_back(q);
    }
}

float RouteLine::ProjectOn(int i, Vector2 p, float& dist) const {
    const Vector2 a = points_[static_cast<size_t>(i)], b = points_[static_cast<size_t>(i) + 1];
    const Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping keeps the nearest point on the segment. From (0, 0) to (10, 0) with cum_ 5 at its
    // start, p = (4, 3) gives t = 0.4, dist = 3 and a result of 9.
    const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
    dist = (p - (a + ab * t)).magnitude();
    return cum_[static_cast<size_t>(i)] + t * (cum_[static_cast<size_t>(i) + 1] - cum_[static_cast<size_t>(i)]);
}

float RouteLine::Project(Vector2 p, int& seg, float& lateral) const {
    if (Empty()) {
        lateral = 0.0f;
        return 0.0f;
    }
    const int last = static_cast<int>(points_.size()) - 2;
    float best = std::numeric_limits<float>::max(), s = 0.0f;
    int bestSeg = seg;
    // With seg = 5 only segments 3 to 8 are tried, so the result cannot jump to a far part of the
    // route that passes close by.
    for (int i = std::max(0, seg - 2); i <= std::min(last, seg + 3); ++i) {
        float d = 0.0f;
        const float si = ProjectOn(i, p, d);
        if (d < best - 1e-4f) {
            best = d;
            s = si;
            bestSeg = i;
        }
    }
    seg = bestSeg;
    lateral = best;
    return s;
}

float RouteLine::Project(Vector2 p, float& lateral) const {
    int seg = NearestSegment(p);
    return Project(p, seg, lateral);
}

int RouteLine::NearestSegment(Vector2 p) const {
    float best = std::numeric_limits<float>::max();
    int seg = 0;
    for (int i = 0; i + 1 < static_cast<int>(points_.size()); ++i) {
        float d = 0.0f;
        ProjectOn(i, p, d);
        if (d < best) {
            best = d;
            seg = i;
        }
    }
    return seg;
}

Vector2 RouteLine::PointAt(float s) const {
    if (points_.empty()) return {};
    if (s <= 0.0f || points_.size() == 1) return points_.front();
    const auto it = std::upper_bound(cum_.begin(), cum_.end(), s);
    if (it == cum_.end()) return points_.back();
    // With cum_ {0, 5, 15} and s = 9, the search stops at 15, so i = 1 and t = 0.4.
    const auto i = static_cast<size_t>(it - cum_.begin()) - 1;
    const float t = (s - cum_[i]) / (cum_[i + 1] - cum_[i]);
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vector2 RouteLine::DirectionAt(float s) const {
    if (Empty()) return {0.0f, 1.0f};
    auto it = std::upper_bound(cum_.begin(), cum_.end(), s);
    size_t i = it == cum_.begin() ? 0 : static_cast<size_t>(it - cum_.begin()) - 1;
    // At or past the end, i would be the last point, which starts no segment.
    i = std::min(i, points_.size() - 2);
    const Vector2 d = points_[i + 1] - points_[i];
    return d / d.magnitude();
}
