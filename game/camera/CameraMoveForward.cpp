/*
 * Moves its object's x toward the target's x plus the offset and keeps y and z.
 */
#include "game/camera/CameraMoveForward.h"

#include "engine/core/Fields.h"

void CameraMoveForward::Update() {
    if (!target) return;
    desiredPosition = target->position() + offset;
    const eng::Vector3 here = transform()->position();
    // The share is per frame, not per second: at 0.125 a gap of 8 becomes 7, then 6.125.
    smoothedPosition = eng::Vector3::Lerp(here, desiredPosition, smoothSpeed);
    transform()->SetPosition({smoothedPosition.x, here.y, here.z});
}

void CameraMoveForward::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("target", target);
    f("smoothSpeed", smoothSpeed);
    f("offset", offset);
}
