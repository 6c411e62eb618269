#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace eng {
class Camera;
}

// A follow camera: tracks a target on the ground plane within bounds and eases the
// orthographic size of its child camera.
class CameraController : public eng::Behaviour {
public:
    enum class UpdateType { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

    eng::Ref<eng::GameObject> m_Target;
    int orthoCameraSize = 5;
    float smooth = 0.0f;
    eng::Vector3 minBound, maxBound;
    UpdateType updateType = UpdateType::Update;
    float m_CurrentCameraSize = 0.0f;
    float AccelUpdate = 0.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void Reflect(eng::Fields& f) override;

private:
    void Follow();
    eng::Ref<eng::Camera> m_Camera;
};
