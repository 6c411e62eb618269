/*
 * Turns a pilot's Steer result into the virtual axes once per late update and adds up the time
 * steering took. The static helpers give pilots the run to steer and the camera yaw for their
 * stick.
 */
#include "game/autopilot/StickPilot.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/MainCharacter.h"
#include "game/flow/GameBroker.h"
#include "game/flow/MapLoader.h"

void StickPilot::LateUpdate() {
    const auto t0 = std::chrono::steady_clock::now();
    const eng::Vector2 stick = Steer();
    // The total is static, so all pilots add to the same sum; writing the axes is not counted.
    _steerMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    eng::Input::SetVirtualAxis("Horizontal", stick.x);
    eng::Input::SetVirtualAxis("Vertical", stick.y);
}

void StickPilot::OnDisable() {
    // The axes hold the last value written, so without this the character would keep running.
    eng::Input::SetVirtualAxis("Horizontal", 0.0f);
    eng::Input::SetVirtualAxis("Vertical", 0.0f);
}

MapLoader* StickPilot::RunToSteer() {
    GameBroker* broker = GameBroker::Ins();
    MapLoader* loader = broker ? broker->MapLoader() : nullptr;
    MainCharacter* character = loader ? loader->MainCharacter.get() : nullptr;
    if (!character || !loader->mapObject || loader->IsEnding() || !character->gameObject()->activeInHierarchy() ||
        !character->AllowControl() || !character->InputHandler())
        return nullptr;
    return loader;
}

float StickPilot::StickYaw(MainCharacter* character) {
    CharacterInputHandler* input = character->InputHandler();
    // The input's own camera wins over the main one; with neither, the yaw is 0.
    eng::Camera* cam = input && input->camera ? input->camera.get() : eng::Camera::main();
    return cam ? cam->transform()->eulerAngles().y : 0.0f;
}
