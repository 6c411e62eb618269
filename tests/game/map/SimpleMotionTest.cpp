/*
 * Steps one Spinner or PositionChangeListener at a time and checks its effect. The spinner tests
 * fill in the axis fields first and call Awake by hand afterwards, then read either the object's
 * rotation or rate(). The listener test counts callbacks over a few frames with and without a
 * move.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/map/PositionChangeListener.h"
#include "game/map/Spinner.h"

using eng::Vector3;

namespace {

class SimpleMotionTest : public EngineTest {};

TEST_F(SimpleMotionTest, SpinnerTurnsAtItsRatePerSecond) {
    auto* go = eng::GameObject::Create("Fan");
    auto* s = go->AddComponent<Spinner>();
    s->axis = {0, 90, 0};
    s->Awake();  // the rate is fixed on creation
    RunFor(1.0f, 0.02f);
    // One frame of 0.02 s turns 1.8 degrees at this rate, so the 0.5 degree margin also catches a
    // frame too many or too few.
    EXPECT_LT(eng::Quaternion::Angle(go->transform()->localRotation(), eng::Quaternion::Euler(0, 90, 0)), 0.5f);
    // Keeps turning the same way past the half turn.
    RunFor(2.0f, 0.02f);
    EXPECT_LT(eng::Quaternion::Angle(go->transform()->localRotation(), eng::Quaternion::Euler(0, 270, 0)), 0.5f);
}

TEST_F(SimpleMotionTest, SpinnerPaddingSpreadsRatesWithinBounds) {
    // A fixed seed keeps the 50 draws the same from run to run.
    eng::Random::InitState(3);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 50; ++i) {
        auto* go = eng::GameObject::Create("Fan");
        auto* s = go->AddComponent<Spinner>();
        s->axis = {0, 100, 0};
        s->axisPadding = {0, 20, 0};
        s->Awake();
        // An axis with zero padding has to keep its exact rate, hence no tolerance.
        EXPECT_EQ(s->rate().x, 0.0f);
        lo = std::min(lo, s->rate().y);
        hi = std::max(hi, s->rate().y);
    }
    // 100 with a padding of 20 may land between 80 and 120.
    EXPECT_GE(lo, 80.0f);
    EXPECT_LE(hi, 120.0f);
    EXPECT_GT(hi - lo, 10.0f);  // identical spinners do not turn in step
}

TEST_F(SimpleMotionTest, ListenerReportsFirstFrameThenOnlyWhenMoved) {
    auto* go = eng::GameObject::Create("Box");
    auto* l = go->AddComponent<PositionChangeListener>();
    int calls = 0;
    l->OnChanged = [&calls] { ++calls; };
    Step(5);
    EXPECT_EQ(calls, 1);
    go->transform()->SetPosition({1, 0, 0});
    Step(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(l->LastPosition, (Vector3{1, 0, 0}));
}

}  // namespace
