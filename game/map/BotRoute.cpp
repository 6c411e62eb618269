/*
 * Converts the stored waypoints to world positions through this object's transform, keeping their
 * order and computing them afresh on each call.
 */
#include "game/map/BotRoute.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

void BotRoute::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("points", points);
    f("width", width);
}

std::vector<eng::Vector3> BotRoute::WorldPoints() const {
    std::vector<eng::Vector3> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(transform()->TransformPoint(p));
    return out;
}
