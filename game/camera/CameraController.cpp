/*
 * Moves its object toward a target from whichever one of the three frame callbacks updateType
 * selects. Follow clamps the target's x and z to the bounds, blends toward that point while
 * keeping the object's own height, and then eases the child camera found in Start toward its set
 * size.
 */
#include "game/camera/CameraController.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void CameraController::Start() { m_Camera = GetComponentInChildren<eng::Camera>(); }

void CameraController::Update() {
    if (updateType == UpdateType::Update) Follow();
}
void CameraController::LateUpdate() {
    if (updateType == UpdateType::LateUpdate) Follow();
}
void CameraController::FixedUpdate() {
    AccelUpdate += eng::Time::fixedDeltaTime;
    if (updateType == UpdateType::FixedUpdate) Follow();
}

void CameraController::Follow() {
    eng::GameObject* target = m_Target.get();
    if (!target) return;
    eng::Vector3 p = target->transform()->position();
    p.x = eng::Mathf::Clamp(p.x, minBound.x, maxBound.x);
    p.z = eng::Mathf::Clamp(p.z, minBound.z, maxBound.z);
    const eng::Vector3 here = transform()->position();
    // The share of the gap closed is smooth * deltaTime: a smooth of 5 at 0.02 s closes a tenth.
    // At the default of 0 the object stays put.
    const eng::Vector3 q = eng::Vector3::Lerp(here, p, smooth * eng::Time::deltaTime);
    transform()->SetPosition({q.x, here.y, q.z});
    AccelUpdate = 0.0f;
    // m_CurrentCameraSize holds SmoothDamp's velocity, not a size, and has to carry over between
    // calls.
    if (eng::Camera* cam = m_Camera.get(); cam && cam->orthographicSize != static_cast<float>(orthoCameraSize))
        cam->orthographicSize = eng::Mathf::SmoothDamp(cam->orthographicSize, static_cast<float>(orthoCameraSize),
                                                      m_CurrentCameraSize, 0.1f, eng::Mathf::Infinity, eng::Time::deltaTime);
}

void CameraController::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("m_Target", m_Target);
    f("orthoCameraSize", orthoCameraSize);
    f("smooth", smooth);
    f("minBound", minBound);
    f("maxBound", maxBound);
    f("updateType", updateType);
}
