/*
 * Runs the shipped camera rig through its modes and checks where the camera and the rig come to
 * rest. Each test gets its own instance of the rig, starts a move and advances time in steps of
 * 0.02 s, looking partway to prove that the move is gradual and again after its end. The other
 * tests cover the field of view, the turning light and the intro flight, which use further
 * components on or beside the rig.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraIntroPath.h"
#include "game/camera/CameraIntroPathConfig.h"
#include "game/camera/CameraMoveHandle.h"
#include "game/camera/CameraRotateControl.h"
#include "game/camera/FOVSetter.h"
#include "game/camera/GameCameraController.h"

using eng::Vector3;

namespace {

class CameraTest : public EngineTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use all three
    // pointers without checking them.
    void SetUp() override {
        EngineTest::SetUp();
        const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>("Camera/CameraRig");
        ASSERT_NE(prefab, nullptr);
        // An instance is used because the tests turn and reconfigure the rig, and the loaded
        // prefab is shared.
        rig = eng::Instantiate(prefab);
        controller = rig->GetComponent<GameCameraController>();
        ASSERT_NE(controller, nullptr);
        cam = controller->Camera();
        ASSERT_NE(cam, nullptr);
    }
    eng::GameObject* rig = nullptr;
    GameCameraController* controller = nullptr;
    eng::Camera* cam = nullptr;
};

TEST_F(CameraTest, PlayModeAfterPreviewGlidesInOneSecondAndEndsAimed) {
    controller->SetPreviewMode();
    RunFor(2.1f, 0.02f);
    EXPECT_NEAR((cam->transform()->localPosition() - controller->previewPoint->localPosition()).magnitude(), 0.0f, 1e-3f);
    controller->SetPlayMode();  // the rig is square: a 1 s glide, not `duration`
    RunFor(0.5f, 0.02f);
    EXPECT_GT((cam->transform()->localPosition() - controller->playPoint->localPosition()).magnitude(), 0.05f);
    // 1.05 s have passed by now, just over the one-second glide. The check at 0.5 s rules out a
    // camera that simply jumps.
    RunFor(0.55f, 0.02f);
    EXPECT_NEAR((cam->transform()->localPosition() - controller->playPoint->localPosition()).magnitude(), 0.0f, 1e-3f);
    const Vector3 toLook = (controller->cameraLookAtPoint->position() - cam->transform()->position()).normalized();
    // A dot product above 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), toLook), 0.999f);
}

TEST_F(CameraTest, PreviewFromTurnedRigTakesFullDurationAndSquaresTheRig) {
    // The rig starts out turned, so the move takes the full duration: after 1 s, when the short
    // glide would be over, the camera must still be on its way.
    rig->transform()->SetEulerAngles({0, 120, 0});
    controller->SetPreviewMode();
    RunFor(1.0f, 0.02f);
    EXPECT_GT((cam->transform()->localPosition() - controller->previewPoint->localPosition()).magnitude(), 0.05f);
    RunFor(1.1f, 0.02f);
    EXPECT_TRUE(rig->transform()->rotation() == eng::Quaternion::identity());
}

TEST_F(CameraTest, EndModeTurnsRigToFaceTheCharacter) {
    struct Case {
        float characterYaw, rigYaw;
    };
    // The rig ends at the character's yaw minus 180: 90 gives -90 and 200 gives 20. The cases
    // share one rig, so each starts from the pose the previous one left.
    for (const Case c : {Case{0, -180}, Case{90, -90}, Case{200, 20}}) {
        auto* character = eng::GameObject::Create("Hero");
        character->transform()->SetEulerAngles({0, c.characterYaw, 0});
        bool done = false;
        controller->SetEndMode(character->transform(), [&done] { done = true; });
        RunFor(2.1f, 0.02f);
        EXPECT_TRUE(done);
        // DeltaAngle compares around the circle, so a yaw reported as 180 still matches the
        // expected -180.
        EXPECT_NEAR(eng::Mathf::DeltaAngle(rig->transform()->eulerAngles().y, c.rigYaw), 0.0f, 0.5f) << c.characterYaw;
        EXPECT_NEAR((controller->cameraLookAtPoint->position() - character->transform()->position()).magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR((cam->transform()->localPosition() - controller->endGamePoint->localPosition()).magnitude(), 0.0f, 1e-2f);
        eng::Object::DestroyImmediate(character);
    }
}

TEST_F(CameraTest, FieldOfViewIsSetOnEnableOnly) {
    auto* fov = rig->GetComponent<FOVSetter>();
    const float authored = fov->value;
    EXPECT_FLOAT_EQ(cam->fieldOfView, authored);
    fov->value = authored + 15.0f;
    // Two frames with the new value must change nothing; the value is applied when the component
    // is enabled, hence the off and on below.
    Step(2);
    EXPECT_FLOAT_EQ(cam->fieldOfView, authored);
    fov->SetEnabled(false);
    fov->SetEnabled(true);
    EXPECT_FLOAT_EQ(cam->fieldOfView, authored + 15.0f);
}

TEST_F(CameraTest, RotateTwiceTurnsTheLightTwiceAndTheRigOnce) {
    auto* sun = eng::GameObject::Create("Sun");
    auto* rot = rig->AddComponent<CameraRotateControl>();
    rot->sunLight = sun->transform();
    int done = 0;
    rot->RotateCamera([&done] { ++done; });
    // Each turn is given time to finish before the next is asked for. The light gains 45 degrees a
    // turn and ends at 90, while the rig stays at 45 after the second.
    RunFor(1.1f, 0.02f);
    rot->RotateCamera([&done] { ++done; });
    RunFor(1.1f, 0.02f);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(sun->transform()->eulerAngles().y, 90.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(rig->transform()->eulerAngles().y, 45.0f), 0.0f, 0.5f);
}

TEST_F(CameraTest, IntroFlightFollowsThePathAndStopsAtItsLastPoint) {
    auto* config = eng::GameObject::Create("Intro")->AddComponent<CameraIntroPathConfig>();
    config->AddPath();
    config->AddPath();
    ASSERT_EQ(config->lsPath.size(), 2u);
    EXPECT_EQ(config->lsPath[1]->name(), "[@Path]2");
    CameraIntroPath* path = config->lsPath[0].get();
    const Vector3 points[] = {{0, 10, -20}, {10, 8, 0}, {0, 6, 20}};
    for (const Vector3& p : points) {
        path->AddPoint();
        // This moves the point's object after AddPoint has run; the Awake call below brings the
        // stored positions in lsPoint up to date.
        path->listPoint.back()->SetPosition(p);
    }
    EXPECT_EQ(path->listPoint[2]->name(), "[@Point]3");
    path->Awake();  // stored points follow the objects
    EXPECT_EQ(path->lsPoint[1], points[1]);
    // Adding and deleting must change the stored positions as well, so the count returns to 3.
    path->AddPoint();
    path->DeletePoint();
    EXPECT_EQ(path->lsPoint.size(), 3u);

    auto* look = eng::GameObject::Create("Target");
    auto* mover = eng::GameObject::Create("Flyer")->AddComponent<CameraMoveHandle>();
    mover->cam = cam;
    mover->path = path;
    mover->target = look->transform();
    mover->speedCamMove = 2.0f;
    Step(1);  // first frame: the camera goes to the first point
    EXPECT_EQ(cam->transform()->position(), points[0]);
    mover->MoveCamera();
    // The path is about 45 units long and is finished within 2.5 s at a speed of 2, so
    // speedCamMove is not in units per second.
    RunFor(1.0f, 0.02f);
    EXPECT_TRUE(mover->isStart);
    RunFor(1.5f, 0.02f);
    EXPECT_FALSE(mover->isStart);
    // The index counts from 0, so 2 is the last of the three points.
    EXPECT_EQ(mover->indexWaypoint, 2);
    EXPECT_TRUE(Logged("End Move"));
    EXPECT_NEAR((cam->transform()->position() - points[2]).magnitude(), 0.0f, 0.05f);

    config->ClearPath();
    EXPECT_TRUE(config->lsPath.empty());
}

}  // namespace
