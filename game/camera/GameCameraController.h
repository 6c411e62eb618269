#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/foundation/Executer.h"

namespace eng {
class Camera;
}

// The map camera rig: glides between the preview, play and end placements while a
// moving look-at point keeps the camera (a child of the rig) aimed.
class GameCameraController : public eng::Behaviour {
public:
    float duration = 2.0f;
    eng::Ref<eng::Transform> cameraLookAtPoint;
    eng::Ref<eng::Transform> cameraFocusPoint;
    eng::Ref<eng::Transform> previewPoint;
    eng::Ref<eng::Transform> playPoint;
    eng::Ref<eng::Transform> endGamePoint;

    eng::Camera* Camera();

    void SetPreviewMode();
    void SetPlayMode();
    // Faces the player character found in the scene.
    void SetEndMode();
    void SetEndMode(eng::Transform* target, std::function<void()> callback);
    void SetCameraMove(const eng::Vector3& target, float seconds);

    void OnEnable() override;
    void Reflect(eng::Fields& f) override;

private:
    void SetMode(eng::Transform* placement, bool play);
    void LookAtPoint();

    eng::Ref<eng::Camera> _camera;
    int _mode = 0;  // counts mode changes
    std::unique_ptr<LateExe::Executer> executer;
};
