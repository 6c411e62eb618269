#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light source; the renderer shades with the first directional light (and its shadow
// map) and up to a few point lights.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;

    static const std::vector<Light*>& allLights();
    void Reflect(Fields& f) override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
};

}  // namespace eng
