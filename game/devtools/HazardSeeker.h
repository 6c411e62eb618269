#pragma once
#include <cstdint>
#include <set>

#include "engine/math/Vector2.h"
#include "game/autopilot/HazardForecast.h"
#include "game/autopilot/StickPilot.h"

// Holds the stick toward the nearest live hazard of the current run, so a script can lose
// on purpose whatever the map's layout. A hazard it can't get closer to (behind a border, say)
// is given up for the next nearest. Steers only through the "Horizontal"/"Vertical" axes.
class HazardSeeker : public StickPilot {
public:
    // Zero as well when no hazard is left to seek.
    eng::Vector2 Steer() override;

    // Seconds without getting closer before a target is given up.
    float patience = 2.0f;

private:
    HazardForecast _forecast;
    std::set<size_t> _givenUp;
    size_t _target = SIZE_MAX;
    float _closest = 0.0f;
    float _since = 0.0f;
};
