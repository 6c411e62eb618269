/*
 * Enters the camera components in the engine's registry, one call per class.
 */
#include "game/camera/RegisterGameCamera.h"

#include "engine/core/Registry.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraIntroPath.h"
#include "game/camera/CameraIntroPathConfig.h"
#include "game/camera/CameraMoveForward.h"
#include "game/camera/CameraMoveHandle.h"
#include "game/camera/CameraRotateControl.h"
#include "game/camera/FOVSetter.h"
#include "game/camera/GameCameraController.h"

// The template argument picks the class and the string is the name it is registered under.
// Renaming a class therefore leaves its registered name as it was, and a new component in this
// group needs both an include and a line here.
void RegisterGameCamera(eng::Registry& registry) {
    registry.Component<CameraController>("CameraController");
    registry.Component<CameraIntroPath>("CameraIntroPath");
    registry.Component<CameraIntroPathConfig>("CameraIntroPathConfig");
    registry.Component<CameraMoveForward>("CameraMoveForward");
    registry.Component<CameraMoveHandle>("CameraMoveHandle");
    registry.Component<CameraRotateControl>("CameraRotateControl");
    registry.Component<FOVSetter>("FOVSetter");
    registry.Component<GameCameraController>("GameCameraController");
}
