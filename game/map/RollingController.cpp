/*
 * Rolls an object about z while easing it towards a heading. The roll builds on the current z
 * angle each frame, whereas the heading is an absolute angle set from outside.
 */
#include "game/map/RollingController.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RollingController::Update() {
    eng::Transform* t = transform();
    const float roll = rollSpeed * eng::Time::deltaTime;
    // At 720 degrees per second, a frame of 0.01 seconds adds 7.2 degrees to the target, or
    // subtracts them when inversing.
    const float z = t->eulerAngles().z + (Inversing ? -roll : roll);
    const eng::Quaternion target = eng::Quaternion::Euler(0.0f, desiredRot, z);
    // The fixed step, not the frame time, sets how fast it follows.
    t->SetRotation(eng::Quaternion::Lerp(t->rotation(), target, eng::Time::fixedDeltaTime * dampingRot));
}

void RollingController::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("rollSpeed", rollSpeed);
    f("dampingRot", dampingRot);
    f("desiredRot", desiredRot);
}
