#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

class MapLoader;
class MainCharacter;

// Something that plays the current run by holding the on-screen stick: each frame it writes
// its Steer() to the "Horizontal"/"Vertical" axes the character reads, and lets go when disabled.
class StickPilot : public eng::Behaviour {
public:
    // The stick for this moment; zero when there is no run to steer.
    virtual eng::Vector2 Steer() = 0;

    void LateUpdate() override;
    void OnDisable() override;

    // Wall time spent in Steer() by every pilot so far, in ms: a benchmark takes it off its
    // frames to tell the game's own frame from the pilot's.
    static double SteerMs() { return _steerMs; }

protected:
    // The map loader of a run the stick can steer now (map built, character in control, not
    // ending), else null.
    static MapLoader* RunToSteer();
    // The yaw by which the character turns the stick (its input's camera).
    static float StickYaw(MainCharacter* character);

private:
    static inline double _steerMs = 0.0;
};
