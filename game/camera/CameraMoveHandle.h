#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace eng {
class Camera;
class Tween;
}  // namespace eng
class CameraIntroPath;

// Flies a camera along an intro path on a smooth curve, looking at a target.
class CameraMoveHandle : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> cam;
    eng::Ref<CameraIntroPath> path;
    eng::Ref<eng::Transform> target;
    float speedCamMove = 0.0f;  // seconds for the whole flight
    eng::Ease ease = eng::Ease::Linear;
    bool isTest = false;
    bool isStart = false;
    int indexWaypoint = -1;
    std::vector<eng::Vector3> pathPoint;

    void MoveCamera();
    eng::Tween* cameraMove() const;

    void Start() override;
    void Update() override;
    void Reflect(eng::Fields& f) override;

private:
    void PlaceCamera();
    void Look();
    eng::Ref<eng::Tween> cameraMove_;
};
