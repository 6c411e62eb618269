#pragma once
#include "engine/core/Behaviour.h"

// Sets the main camera's vertical field of view when enabled.
class FOVSetter : public eng::Behaviour {
public:
    float value = 35.0f;

    void OnEnable() override;
    void Reflect(eng::Fields& f) override;
};
