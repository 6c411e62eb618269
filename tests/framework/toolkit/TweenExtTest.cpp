/*
 * Runs a 3D jump tween frame by frame on a fresh object and samples its position, to check the
 * height at the midpoint, the peak of the path and the landing point.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/toolkit/TweenExt.h"
#include "tests/support/EngineTest.h"

namespace {

using TweenExtTest = EngineTest;

TEST_F(TweenExtTest, JumpPassesOverTheRaisedMidpointAndLands) {
    eng::Transform* t = eng::GameObject::Create("Gem")->transform();
    TweenExt::DOJump3D(t, eng::Vector3{4, 0, 0}, 2.0f, 1.0f);
    float highest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        Step(1);
        highest = std::max(highest, t->position().y);
        // Frames rarely hit x = 2 exactly, so samples within 0.1 of the midpoint count. The peak
        // check after the loop also catches an overshoot elsewhere on the path.
        if (std::abs(t->position().x - 2.0f) < 0.1f) {
            EXPECT_NEAR(t->position().y, 2.0f, 0.15f);
        }
    }
    EXPECT_NEAR(highest, 2.0f, 0.15f);
    EXPECT_NEAR(t->position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-3f);
}

}  // namespace
