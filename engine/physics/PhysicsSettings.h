#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/ScriptableObject.h"
#include "engine/math/Vector3.h"

namespace eng {

// Project physics settings, read from resources/PhysicsSettings.json:
//   { "gravity": [0, -9.81, 0], "fixedTimestep": 0.02,
//     "layers": {"8": "Player", ...}, "ignoreCollisions": [["Obstacle", "Obstacle"], ...] }
class PhysicsSettings : public ScriptableObject {
public:
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float fixedTimestep = 0.02f;
    // Extra layer names by layer number (the built-in names stay unless renamed here).
    std::map<int, std::string> layers;
    // Pairs of layer names whose colliders never meet.
    std::vector<std::vector<std::string>> ignoreCollisions;
    // How close two solid shapes must come to count as touching.
    float contactOffset = 0.01f;

    void Reflect(Fields& f) override;
    // Checks the values once after loading; bad content throws ContentError.
    void OnLoaded() override;
};

}  // namespace eng
