#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace eng {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. Screen points are pixels from the bottom left; z of a screen
// point is the distance in front of the camera.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;           // lower draws first
    int cullingMask = -1;         // layers drawn
    Rect rect{0, 0, 1, 1};        // viewport, fraction of the screen

    // The camera tagged "MainCamera" (else the first enabled one), or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    Rect pixelRect() const;
    // Left-handed world to GL eye space (z flipped: GL looks down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void Reflect(Fields& f) override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
};

}  // namespace eng
