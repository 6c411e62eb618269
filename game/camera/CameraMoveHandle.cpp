/*
 * Copies the path's points, sets the camera on the first one and, on MoveCamera, runs a tween
 * through them. The tween reports back: a waypoint change is stored in indexWaypoint, and an
 * update aims the camera again. Update watches that index and ends the flight at the last point.
 */
#include "game/camera/CameraMoveHandle.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraIntroPath.h"

eng::Tween* CameraMoveHandle::cameraMove() const { return cameraMove_.get(); }

void CameraMoveHandle::Look() {
    if (cam && target) cam->transform()->LookAt(target.get());
}

void CameraMoveHandle::PlaceCamera() {
    if (path) pathPoint = path->lsPoint;
    if (!cam || pathPoint.empty()) return;
    cam->transform()->SetPosition(pathPoint[0]);
    Look();
}

void CameraMoveHandle::Start() { PlaceCamera(); }

void CameraMoveHandle::MoveCamera() {
    // Reads the path again, so points changed since Start take effect.
    if (isTest) PlaceCamera();
    if (!cam || pathPoint.empty()) {
        eng::Debug::LogError("CameraMoveHandle: no camera or no path points");
        return;
    }
    isStart = true;
    // Keeps the last flight's final index from ending the new one at the next Update.
    indexWaypoint = -1;
    const eng::Ref<CameraMoveHandle> self(this);
    eng::PathTween* t = eng::Tweens::Path(cam->transform(), pathPoint, speedCamMove, eng::PathType::CatmullRom);
    t->SetResolution(10)->OnWaypointChange([self](int i) {
        if (self) self->indexWaypoint = i;
    });
    t->SetEase(ease)->SetDelay(0.25f)->OnUpdate([self] {
        if (self) self->Look();
    });
    cameraMove_ = t;
}

void CameraMoveHandle::Update() {
    // With 5 points the flight ends at index 4; isStart makes this happen once per flight.
    if (isStart && indexWaypoint + 1 == static_cast<int>(pathPoint.size())) {
        isStart = false;
        if (eng::Tween* t = cameraMove_.get()) t->Kill();
        eng::Debug::Log("End Move");
    }
}

void CameraMoveHandle::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("cam", cam);
    f("path", path);
    f("target", target);
    f("speedCamMove", speedCamMove);
    f("ease", ease);
    f("isTest", isTest);
}
