#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// The scene's main camera, as the game's scenes have one.
inline eng::Camera* MakeMainCamera() {
    auto* go = eng::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    return go->AddComponent<eng::Camera>();
}
