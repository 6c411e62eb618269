#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// The line a good player runs through the map, start to end area: waypoints in the map's
// space, and the half width of the safe corridor around them. The autopilot follows it.
class BotRoute : public eng::Behaviour {
public:
    std::vector<eng::Vector3> points;
    float width = 3.5f;

    // The waypoints in world space.
    std::vector<eng::Vector3> WorldPoints() const;

    void Reflect(eng::Fields& f) override;
};
