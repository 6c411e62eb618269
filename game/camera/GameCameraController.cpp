#include "game/camera/GameCameraController.h"

#include "engine/core/Fields.h"
#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/characters/MainCharacter.h"

using eng::Vector3;

eng::Camera* GameCameraController::Camera() {
    if (!_camera) _camera = eng::Camera::main();
    return _camera.get();
}

void GameCameraController::OnEnable() { executer = std::make_unique<LateExe::Executer>(this); }

void GameCameraController::LookAtPoint() {
    eng::Camera* cam = Camera();
    if (cam && cameraLookAtPoint) cam->transform()->LookAt(cameraLookAtPoint.get());
}

void GameCameraController::SetCameraMove(const Vector3& target, float seconds) {
    eng::Camera* cam = Camera();
    if (!cam) return;
    const eng::Ref<GameCameraController> self(this);
    eng::Tweens::MoveLocal(cam->transform(), target, seconds)->SetEase(eng::Ease::OutSine)->OnUpdate([self] {
        if (self) self->LookAtPoint();
    });
}

void GameCameraController::SetMode(eng::Transform* placement, bool play) {
    eng::Transform* rig = transform();
    float glide = 1.0f;
    if (!(rig->eulerAngles() == Vector3::zero())) {
        glide = duration;
        eng::Tweens::Rotate(rig, {0.0f, 0.1f, 0.0f}, duration)->SetEase(eng::Ease::OutSine)->OnComplete([rig] {
            rig->SetRotation(eng::Quaternion::identity());
        });
    }
    if (placement) SetCameraMove(placement->localPosition(), glide);
    if (cameraLookAtPoint && cameraFocusPoint) {
        if (play)
            eng::Tweens::Move(cameraLookAtPoint.get(), cameraFocusPoint->localPosition(), 1.0f);
        else
            eng::Tweens::Move(cameraLookAtPoint.get(), cameraFocusPoint->position(), duration);
    }
}

void GameCameraController::SetPreviewMode() { SetMode(previewPoint.get(), false); }

void GameCameraController::SetPlayMode() { SetMode(playPoint.get(), true); }

void GameCameraController::SetEndMode() {
    auto* mc = eng::FindObjectOfType<MainCharacter>();
    eng::Transform* player = mc ? mc->transform() : nullptr;
    if (!player) {
        eng::Debug::LogError("SetEndMode: no player character in the scene");
        return;
    }
    SetEndMode(player, nullptr);
}

void GameCameraController::SetEndMode(eng::Transform* target, std::function<void()> callback) {
    if (!target) return;
    const float a = target->eulerAngles().y;
    const eng::Ref<GameCameraController> self(this);
    eng::Tweens::Rotate(transform(), {0.0f, -(180.0f - a), 0.0f}, duration)
        ->OnUpdate([self] {
            if (self) self->LookAtPoint();
        })
        ->OnComplete([callback] {
            if (callback) callback();
        });
    if (!executer) executer = std::make_unique<LateExe::Executer>(this);
    executer->DelayExecute(duration * 0.1f, [self] {
        if (self && self->endGamePoint) self->SetCameraMove(self->endGamePoint->localPosition(), self->duration * 0.9f);
    });
    if (cameraLookAtPoint) eng::Tweens::Move(cameraLookAtPoint.get(), target->position(), duration);
}

void GameCameraController::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("duration", duration);
    f("cameraLookAtPoint", cameraLookAtPoint);
    f("cameraFocusPoint", cameraFocusPoint);
    f("previewPoint", previewPoint);
    f("playPoint", playPoint);
    f("endGamePoint", endGamePoint);
}
