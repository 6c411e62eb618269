#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Turns its object (a camera rig) to a set angle and the sun light with it.
class CameraRotateControl : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> sunLight;
    eng::Vector3 angleRot{0.0f, 45.0f, 0.0f};
    float timeRot = 1.0f;

    void RotateCamera(std::function<void()> callback);
    void Reflect(eng::Fields& f) override;
};
