// The menu shows the next map from the same place however the last run ended: the end swing
// turns the rig, and the preview that follows must undo all of it.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/GameCameraController.h"
#include "tests/game/screens/MainSceneFixture.h"

using eng::Vector3;

namespace {

struct RigPose {
    eng::Quaternion rig;
    Vector3 rigPosition, camera, cameraForward;
};

class MenuPreviewTest : public MainSceneFixture {
protected:
    static GameCameraController* Rig() { return Broker()->MapLoader()->cameraController.get(); }
    static RigPose Pose() {
        GameCameraController* c = Rig();
        const eng::Transform* cam = c->Camera()->transform();
        return {c->transform()->rotation(), c->transform()->position(), cam->position(), cam->forward()};
    }
    // The menu after every glide and slide has settled.
    RigPose SettledMenuPose() {
        EXPECT_TRUE(RunUntil([] { return Current()->name == "Mainmenu"; }, 30.0f));
        RunFor(8.0f);
        return Pose();
    }
    void RunFor(float seconds) {
        const double until = eng::Time::time + seconds;
        RunUntil([until] { return eng::Time::time >= until; }, seconds + 1.0f);
    }
    // A bonus run of the current map that ends in `win` (every diamond, or the debug win key's
    // ending) or a hit, claimed from its end screen.
    void BonusRunThenClaim(bool win) {
        Broker()->PlayMap();
        RunFor(1.0f);
        Broker()->MapLoader()->EndGame(true, true);
        ASSERT_TRUE(RunUntil([] { return Current()->name == "EndGame"; }, 30.0f));
        Call(Current(), "OnRewardModeClick");
        RunFor(2.0f);
        Broker()->MapLoader()->EndGame(win, false);
        ASSERT_TRUE(RunUntil([] { return Current()->name == "EndBonusGame"; }, 30.0f));
        Call(Current(), "OnClaimClick");
        Call(Current(), "OnClaimDiamondClick");
    }
    static void ExpectSamePose(const RigPose& a, const RigPose& b, const char* what) {
        EXPECT_GT(std::abs(eng::Quaternion::Dot(a.rig, b.rig)), 0.99999f) << what;
        EXPECT_LT((a.rigPosition - b.rigPosition).magnitude(), 1e-3f) << what;
        EXPECT_LT((a.camera - b.camera).magnitude(), 1e-2f) << what;
        EXPECT_GT(Vector3::Dot(a.cameraForward, b.cameraForward), 0.99999f) << what;
    }
};

TEST_F(MenuPreviewTest, EveryEndLeavesTheMenuWhereAFreshLaunchShowsIt) {
    ASSERT_TRUE(Boot());
    const RigPose fresh = SettledMenuPose();
    EXPECT_TRUE(fresh.rig == eng::Quaternion::identity());

    BonusRunThenClaim(true);
    ExpectSamePose(SettledMenuPose(), fresh, "after a bonus run won");
    BonusRunThenClaim(false);
    ExpectSamePose(SettledMenuPose(), fresh, "after a bonus run lost");
}

}  // namespace
