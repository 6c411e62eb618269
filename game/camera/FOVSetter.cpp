/*
 * Copies its value to the main camera on enable, and does nothing without one.
 */
#include "game/camera/FOVSetter.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"

void FOVSetter::OnEnable() {
    if (eng::Camera* cam = eng::Camera::main()) cam->fieldOfView = value;
}

void FOVSetter::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("value", value);
}
