/*
 * Turns a list of marker transforms into a route. The path is built on the first request and then
 * shared, while the guide segments are computed afresh on each call.
 */
#include "game/map/MovablePathConfig.h"

#include "engine/core/Fields.h"

using eng::Vector3;

std::shared_ptr<MovablePath> MovablePathConfig::ToMovablePath() {
    // Markers moved after the first call no longer affect the path, and every caller gets the same
    // mutable object.
    if (path_) return path_;
    std::vector<Vector3> nodes;
    for (const auto& p : points)
        if (eng::Transform* t = p.get()) nodes.push_back(t->position());
    path_ = std::make_shared<MovablePath>(std::move(nodes));
    path_->Loop = true;
    // A route that is not round turns back at its ends instead of jumping to the start.
    path_->Inverse = !round;
    path_->SwapRandom = swapRandom;
    return path_;
}

std::vector<std::pair<Vector3, Vector3>> MovablePathConfig::GuideSegments() const {
    std::vector<std::pair<Vector3, Vector3>> out;
    std::vector<Vector3> p;
    for (const auto& r : points)
        if (eng::Transform* t = r.get()) p.push_back(t->position());
    if (p.size() < 2) return out;
    for (size_t i = 0; i + 1 < p.size(); ++i) out.emplace_back(p[i], p[i + 1]);
    // Three points give two segments, or three when round.
    if (round) out.emplace_back(p.back(), p.front());
    return out;
}

void MovablePathConfig::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("round", round);
    f("swapRandom", swapRandom);
    f("points", points);
    f("color", color);
}
