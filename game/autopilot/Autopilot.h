#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/autopilot/HazardForecast.h"
#include "game/autopilot/RouteLine.h"
#include "game/autopilot/StickPilot.h"

// Plays the current run like a player holding the stick: follows the map's BotRoute and,
// from the hazards' forecast, waits, dodges or backs off so nothing touches the character.
// It steers only through the "Horizontal"/"Vertical" axes the character's input reads.
class Autopilot : public StickPilot {
public:
    float horizon = 1.6f;
    float step = 0.05f;
    float commit = 0.3f;
    float margin = 0.3f;
    float radius = 0.4f;
    float lookAhead = 2.0f;

    eng::Vector2 Steer() override;

    void Reflect(eng::Fields& f) override;

private:
    struct Action {
        float turn = 0.0f;    // degrees off the route's heading
        int kind = 0;         // 0 follow, 1 back, 2 stand, 3 follow when the way is clear
        float offset = 0.0f;  // follow a line this far right of the route (left when negative)
    };
    // The heading of action a from q, which stands s along the route.
    float Heading(const Action& a, eng::Vector2 q, float s) const;
    // One step of action a at sample k from q (s along the route, lateral off it); false when
    // the character stays where it is.
    bool Advance(const Action& a, eng::Vector2& q, int& seg, float& s, float& lateral, int k, float speed) const;
    float Score(const Action& first, const Action& then, eng::Vector2 p, float speed) const;

    RouteLine _route;
    int _routeFor = 0;
    int _seg = 0;
    HazardForecast _forecast;
    std::vector<HazardForecast::Shape> _walls;  // of the current map
    std::vector<HazardForecast::Shape> _near;   // the walls within reach this frame
};
