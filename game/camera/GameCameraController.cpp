/*
 * Runs separate tweens for the rig's rotation, the camera's local position under the rig and the
 * look-at point. The rig and camera tweens aim the camera again on every update, so it stays on
 * the point while all of them move. SetMode serves preview and play, the SetEndMode overloads
 * serve the end, and both paths raise _mode so that an older rotation can tell it has been
 * overtaken.
 */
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
    // The tweens may outlive this object, so their callbacks hold a Ref and test it before use.
    const eng::Ref<GameCameraController> self(this);
    // A later mode change (the end swing, say) owns the rig; this one's closing snap would skew it.
    const int mode = ++_mode;
    // An unrotated rig needs no turn, so the camera glides for 1 second; otherwise it glides for
    // the same duration as the rotation.
    float glide = 1.0f;
    if (!(rig->eulerAngles() == Vector3::zero())) {
        glide = duration;
        // Aims a tenth of a degree off zero, and the completion then sets the exact identity. That
        // exact value is what lets the next mode change pass the zero test above and skip the
        // turn.
        eng::Tweens::Rotate(rig, {0.0f, 0.1f, 0.0f}, duration)
            ->SetEase(eng::Ease::OutSine)
            ->OnUpdate([self] {
                if (self) self->LookAtPoint();
            })
            ->OnComplete([self, rig, mode] {
                if (!self || self->_mode != mode) return;
                rig->SetRotation(eng::Quaternion::identity());
                self->LookAtPoint();
            });
    }
    if (placement) SetCameraMove(placement->localPosition(), glide);
    if (cameraLookAtPoint && cameraFocusPoint) {
        eng::Tween* look;
        if (play)
            look = eng::Tweens::Move(cameraLookAtPoint.get(), cameraFocusPoint->localPosition(), 1.0f);
        else if (cameraLookAtPoint->parent() == cameraFocusPoint->parent())
            // Both ride on the rig: follow the focus point even while the rig slides to the next map.
            look = eng::Tweens::MoveLocal(cameraLookAtPoint.get(), cameraFocusPoint->localPosition(), duration);
        else
            look = eng::Tweens::Move(cameraLookAtPoint.get(), cameraFocusPoint->position(), duration);
        // The camera ends aimed at where the point comes to rest, whichever tween finishes last.
        look->OnComplete([self] {
            if (self) self->LookAtPoint();
        });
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

// The callback runs when the rig's rotation completes. A null target returns at once, without
// running it.
void GameCameraController::SetEndMode(eng::Transform* target, std::function<void()> callback) {
    if (!target) return;
    ++_mode;
    const float a = target->eulerAngles().y;
    const eng::Ref<GameCameraController> self(this);
    // The rig's yaw becomes the target's yaw minus 180: a target at 180 gives 0, and one at 90
    // gives -90.
    eng::Tweens::Rotate(transform(), {0.0f, -(180.0f - a), 0.0f}, duration)
        ->OnUpdate([self] {
            if (self) self->LookAtPoint();
        })
        ->OnComplete([callback] {
            if (callback) callback();
        });
    // Covers a call made before OnEnable has created the executer.
    if (!executer) executer = std::make_unique<LateExe::Executer>(this);
    // With a duration of 2 the camera waits 0.2 s and then glides for 1.8 s, so it arrives as the
    // rotation ends.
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
