/*
 * Samples a smooth curve through the control points into a list of positions, skipping empty
 * references. Fewer than two usable points give an empty list.
 */
#include "game/map/CatmullRomSpline.h"

#include <algorithm>

#include "engine/core/Fields.h"

using eng::Vector3;

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
Vector3 CatmullRomSpline::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                     float t) {
    const Vector3 a = 2.0f * p1;
    const Vector3 b = p2 - p0;
    const Vector3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vector3 d = -1.0f * p0 + 3.0f * p1 - 3.0f * p2 + p3;
    return 0.5f * (a + b * t + c * (t * t) + d * (t * t * t));
}

std::vector<Vector3> CatmullRomSpline::CurvePoints() const {
    std::vector<Vector3> p;
    for (const auto& r : controlPointsList)
        if (eng::Transform* t = r.get()) p.push_back(t->position());
    std::vector<Vector3> out;
    const int n = static_cast<int>(p.size());
    if (n < 2) return out;
    const int steps = std::max(1, static_cast<int>(resolution));
    // Neighbours past the ends wrap or clamp: with four points, index -1 becomes 3 when looping
    // and 0 otherwise.
    auto at = [&](int i) {
        if (isLooping) return p[static_cast<size_t>(((i % n) + n) % n)];
        return p[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int segments = isLooping ? n : n - 1;
    // t stops short of 1 so joints are not doubled; four open points at 10 steps give 3 * 10 + 1 =
    // 31.
    for (int i = 0; i < segments; ++i)
        for (int s = 0; s < steps; ++s)
            out.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(s) / static_cast<float>(steps)));
    out.push_back(isLooping ? p.front() : p.back());
    return out;
}

void CatmullRomSpline::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("controlPointsList", controlPointsList);
    f("isLooping", isLooping);
    f("resolution", resolution);
}
