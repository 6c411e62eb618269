#include "game/camera/CameraRotateControl.h"

#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"

void CameraRotateControl::RotateCamera(std::function<void()> callback) {
    // The light turns by the angle at once (relative); the rig goes to it (absolute).
    if (eng::Transform* sun = sunLight.get()) sun->SetEulerAngles(sun->eulerAngles() + eng::Vector3{0.0f, angleRot.y, 0.0f});
    eng::Tweens::Rotate(transform(), angleRot, timeRot)->OnComplete([callback] {
        if (callback) callback();
    });
}

void CameraRotateControl::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("sunLight", sunLight);
    f("angleRot", angleRot);
    f("timeRot", timeRot);
}
