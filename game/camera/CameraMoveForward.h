#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Follows a target sideways (x only), closing a fixed share of the gap every frame.
class CameraMoveForward : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> target;
    float smoothSpeed = 0.125f;
    eng::Vector3 offset;
    eng::Vector3 desiredPosition, smoothedPosition;

    void Update() override;
    void Reflect(eng::Fields& f) override;
};
