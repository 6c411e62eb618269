#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

using namespace eng;

namespace {

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 720;
        Screen::height = 1280;
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({2, 8, -10});
        go->transform()->SetEulerAngles({30, 20, 0});
        cam = go->AddComponent<Camera>();
    }
    Camera* cam = nullptr;
};

float DistanceToRay(const Ray& r, Vector3 p) {
    const Vector3 d = r.direction.normalized();
    const Vector3 v = p - r.origin;
    return (v - d * Vector3::Dot(v, d)).magnitude();
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {3, 1, 5}, {-4, 2, 12}, {2, 8, 20}, {10, -3, 40}};
    struct Setup {
        bool ortho;
        Rect viewport;
    } setups[] = {{false, {0, 0, 1, 1}}, {true, {0, 0, 1, 1}}, {false, {0.25f, 0.5f, 0.5f, 0.5f}}, {true, {0.1f, 0.2f, 0.6f, 0.3f}}};
    for (const Setup& s : setups) {
        cam->orthographic = s.ortho;
        cam->orthographicSize = 12;
        cam->rect = s.viewport;
        for (Vector3 p : points) {
            const Vector3 screen = cam->WorldToScreenPoint(p);
            const Vector3 back = cam->ScreenToWorldPoint(screen);
            EXPECT_NEAR((back - p).magnitude(), 0.0f, 2e-3f) << "ortho " << s.ortho << " point " << p.x << "," << p.y << "," << p.z;
            // The ray through that screen point passes through the world point, forwards.
            const Ray ray = cam->ScreenPointToRay(screen);
            EXPECT_NEAR(DistanceToRay(ray, p), 0.0f, 2e-3f);
            EXPECT_GT(Vector3::Dot(p - ray.origin, ray.direction), 0.0f);
        }
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheWorld) {
    cam->transform()->SetPosition({0, 0, 0});
    cam->transform()->SetRotation(Quaternion::identity());  // looking along +z
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);  // distance in front
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, centre.x);  // +x is to the right
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, centre.y);  // +y is up (origin bottom-left)
    // The top edge of the view at the vertical field of view.
    const float halfHeight = 10.0f * std::tan(cam->fieldOfView * 0.5f * 0.017453292f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, halfHeight, 10}).y, 1280.0f, 0.5f);
    // The viewport rect moves the picture.
    cam->rect = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 540.0f, 1e-2f);
    EXPECT_NEAR(cam->aspect(), 360.0f / 1280.0f, 1e-6f);
}

TEST_F(CameraTest, ClipMatricesAgreeWithScreenPoints) {
    // What the GL pipeline computes (projection × view, divide, viewport) lands on the same pixel.
    const Vector3 p{1.5f, 2.0f, 7.0f};
    const Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4{p.x, p.y, p.z, 1.0f});
    const float sx = (clip.x / clip.w * 0.5f + 0.5f) * 720.0f, sy = (clip.y / clip.w * 0.5f + 0.5f) * 1280.0f;
    const Vector3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, sx, 1e-2f);
    EXPECT_NEAR(s.y, sy, 1e-2f);
    // Points in front of the camera fall inside the GL depth range; behind, they don't.
    EXPECT_GT(clip.w, 0.0f);
    EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
    const Vector3 behind = cam->transform()->position() - cam->transform()->forward() * 5.0f;
    const Vector4 cb = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4{behind.x, behind.y, behind.z, 1.0f});
    EXPECT_LT(cb.w, 0.0f);
}

}  // namespace
