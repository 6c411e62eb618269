/*
 * Keeps a process-wide list of the enabled cameras and converts points between world, viewport (0
 * to 1) and screen pixels. The forward way multiplies by the view and projection matrices; the way
 * back uses no inverse matrix but builds a ray from the transform and the lens values, so both
 * ways must agree on aspect and angle. The screen functions are thin layers over the viewport ones
 * and go through pixelRect, which follows the current Screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace eng {

template <>
struct EnumNames<CameraClearFlags> {
    // The strings follow the declaration order of CameraClearFlags: entry 1 belongs to SolidColor.
    static constexpr const char* names[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
};

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

// The list does not own its pointers, so a camera has to leave it before being destroyed.
void Camera::OnEngineEnable() { Cameras().push_back(this); }
void Camera::OnEngineDisable() { std::erase(Cameras(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->CompareTag("MainCamera")) return c;
    return Cameras().empty() ? nullptr : Cameras().front();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A view without height gets a square aspect instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Position and rotation alone are inverted, so a scaled camera object does not stretch the
    // view.
    const Matrix4x4 view = Matrix4x4::TRS(t->position(), t->rotation(), Vector3{1, 1, 1}).inverse();
    return Matrix4x4::Scale({1, 1, -1}) * view;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                                farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4{world.x, world.y, world.z, 1.0f});
    const float w = orthographic ? 1.0f : clip.w;
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
    // In perspective w reaches 0 on the camera's own plane; the view centre is returned there
    // instead of an infinite point.
    if (std::abs(w) < 1e-8f) return {0.5f, 0.5f, -eye.z};
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // A point at distance v.z in front of the camera.
    const Ray ray = ViewportPointToRay(v);
    // Orthographic rays start on the near plane; z counts from the camera itself.
    if (orthographic) return ray.origin + ray.direction * (v.z - nearClipPlane);
    const Vector3 fwd = transform()->forward();
    // The ray slants away from forward, so it has to be followed farther than z: at 30 degrees off
    // axis the cosine is 0.866, and z = 10 needs 11.55 units along a unit direction.
    const float cosine = Vector3::Dot(ray.direction, fwd);
    return transform()->position() + ray.direction * (v.z / std::max(cosine, 1e-6f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return ViewportToWorldPoint({(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z});
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Transform* t = transform();
    const float ndcX = v.x * 2.0f - 1.0f, ndcY = v.y * 2.0f - 1.0f;
    if (orthographic) {
        const Vector3 origin = t->position() + t->right() * (ndcX * orthographicSize * aspect()) + t->up() * (ndcY * orthographicSize);
        return Ray(origin + t->forward() * nearClipPlane, t->forward());
    }
    // The last factor turns degrees into radians. At 60 degrees this is tan 30 = 0.577, so the
    // view's top edge rises 0.577 for each unit forward.
    const float tanHalf = std::tan(fieldOfView * 0.5f * 0.017453292f);
    const Vector3 dir = t->forward() + t->right() * (ndcX * tanHalf * aspect()) + t->up() * (ndcY * tanHalf);
    return Ray(t->position(), dir);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    const Rect r = pixelRect();
    return ViewportPointToRay({(s.x - r.x) / r.width, (s.y - r.y) / r.height, 0.0f});
}

void Camera::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    f("fieldOfView", fieldOfView);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
    f("cullingMask", cullingMask);
    f("rect", rect);
}

}  // namespace eng
