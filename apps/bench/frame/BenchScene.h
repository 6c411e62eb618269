#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// A synthetic map for frame-time measurements and look checks: a long track over water,
// about 300 moving hazards made of a few repeated meshes, trees, particle fountains,
// a camera behind the runner and a HUD-like UI.
class BenchScene {
public:
    // Builds into the active scene; `hazards` sets the count of moving obstacles. `part`
    // narrows it for profiling: "clear" (a solid-colour camera only), "sky" (camera and sun),
    // "ground" (no borders, trees or hazards); empty builds everything.
    static void Build(int hazards = 300, const std::string& part = "");
    // Installs the HUD builder (top bar, counters, joystick, a clipped list, a grey button).
    static void InstallHud();
};

// Spins, bobs or slides an object, like the map's hazards do.
class BenchMover : public eng::Behaviour {
public:
    enum class Kind { Spin, Slide, Bob };
    Kind kind = Kind::Spin;
    float speed = 1.0f;
    float phase = 0.0f;
    eng::Vector3 origin;
    void Update() override;
};
