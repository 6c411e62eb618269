#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "game/autopilot/HazardForecast.h"

// Holds the stick toward the nearest live hazard of the current run, so a script can lose
// on purpose whatever the map's layout. Steers only through the "Horizontal"/"Vertical" axes.
class HazardSeeker : public eng::Behaviour {
public:
    // The stick for this moment; zero when there is no run to steer or no hazard.
    eng::Vector2 Steer();

    void LateUpdate() override;
    void OnDisable() override;

private:
    HazardForecast _forecast;
};
