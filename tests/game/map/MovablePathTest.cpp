/*
 * Checks routes in two layers. The plain tests step a MovablePath by hand and compare the order of
 * nodes, while the fixture lets a MovablePathHandler move a hazard over simulated time.
 * MovablePathConfig turns scene points into such a path, and the handler reports each node and the
 * end of the path through callbacks. Timings rest on a speed of 6 units a second and on the legs A
 * to B and B to C being 10 units each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/map/MovablePath.h"
#include "game/map/MovablePathConfig.h"
#include "game/map/MovablePathHandler.h"
#include "game/map/RollingController.h"

using eng::Vector3;

namespace {

const Vector3 A{0, 0, 0}, B{10, 0, 0}, C{10, 0, 10};

// Turns a position into a letter so that a whole route compares as one string. A position that is
// no node becomes ?, which shows up as a mismatch at its place.
std::string Name(const Vector3& v) {
    if (v == A) return "A";
    if (v == B) return "B";
    if (v == C) return "C";
    return "?";
}

std::string Walk(MovablePath& p, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Name(p.NextNode());
    return s;
}

// The first NextNode gives A, as a fresh cursor stands before the list at -1. On the open route an
// end is given once per turn, so C is followed by B and not by a second C.
TEST(MovablePath, NodeOrderForRoundOpenAndOneWayRoutes) {
    struct Case {
        bool loop, inverse;
        const char* expected;
    };
    const Case cases[] = {
        {true, false, "ABCABCA"},   // round
        {true, true, "ABCBABC"},    // open: turns round at both ends
        {false, false, "ABCCCCC"},  // no loop: stays at the end
    };
    for (const auto& c : cases) {
        MovablePath p({A, B, C});
        p.Loop = c.loop;
        p.Inverse = c.inverse;
        EXPECT_EQ(Walk(p, 7), c.expected) << c.loop << c.inverse;
    }
}

TEST(MovablePath, EmptyPathIsAtItsEndAndYieldsNoNode) {
    MovablePath p;
    p.Loop = true;
    EXPECT_TRUE(p.Empty());
    EXPECT_TRUE(p.EndPath());
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors list, so it is removed before that list goes
    // away. It is also gone before GetStartPoint runs, so the single message counted comes from
    // NextNode.
    eng::Debug::SetSink([&](eng::LogType, const std::string& m) { errors.push_back(m); });
    EXPECT_EQ(p.NextNode(), Vector3::zero());
    eng::Debug::SetSink(nullptr);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(p.GetStartPoint(), Vector3::zero());
}

TEST(MovablePath, CloneReverseAndStartPoints) {
    MovablePath p({A, B, C});
    p.Loop = true;
    p.Inverse = true;
    p.SwapRandom = true;
    p.Inversing = true;
    p.index = 2;
    // A clone keeps the nodes, Loop, Inverse and the cursor but drops SwapRandom and the current
    // direction. Reverse keeps only the nodes, in opposite order, and puts the cursor back to -1.
    const MovablePath c = p.Clone();
    EXPECT_EQ(c.positions, p.positions);
    EXPECT_TRUE(c.Loop && c.Inverse);
    EXPECT_EQ(c.index, 2);
    EXPECT_FALSE(c.SwapRandom || c.Inversing);

    const MovablePath r = p.Reverse();
    EXPECT_EQ(r.positions, (std::vector<Vector3>{C, B, A}));
    EXPECT_FALSE(r.Loop || r.Inverse || r.Inversing);
    EXPECT_EQ(r.index, -1);

    EXPECT_EQ(p.GetStartPoint(), C);  // backwards: the last node
    p.Inversing = false;
    EXPECT_EQ(p.GetStartPoint(), A);
    p.SetStartPoint(B);
    EXPECT_EQ(p.index, 1);
    p.SetStartPoint({5, 5, 5});
    EXPECT_EQ(p.index, -1);
    p.Append(std::vector<Vector3>{A, B});
    p.Append(C);
    EXPECT_EQ(p.positions.size(), 6u);
}

TEST(MovablePath, RandomSwapOnlyOnPingPongPathsAndLeavesFromTheNewEnd) {
    eng::Random::InitState(7);
    int swapped = 0;
    for (int i = 0; i < 200; ++i) {
        MovablePath p({A, B, C});
        p.Loop = true;
        p.Inverse = true;
        p.SwapRandom = true;
        p.SwapIfEnable();
        if (p.Inversing) {
            ++swapped;
            // A swapped path starts with its cursor on the last node, so the first step leads to B
            // and does not repeat C.
            EXPECT_EQ(p.index, 2);
            EXPECT_EQ(Name(p.NextNode()), "B");
        } else {
            EXPECT_EQ(p.index, -1);
        }
    }
    // Even odds would give about 100 swaps in 200 tries; the bounds leave chance ample room.
    EXPECT_GT(swapped, 60);
    EXPECT_LT(swapped, 140);
    for (bool inverse : {false, true}) {
        MovablePath p({A, B, C});
        p.Inverse = inverse;
        p.SwapRandom = !inverse;
        for (int i = 0; i < 20; ++i) p.SwapIfEnable();
        EXPECT_FALSE(p.Inversing);
    }
}

class PathHandlerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        route = eng::GameObject::Create("Route");
        config = route->AddComponent<MovablePathConfig>();
        for (const Vector3& p : {A, B, C}) {
            auto* pt = eng::GameObject::Create("P", route->transform());
            pt->transform()->SetPosition(p);
            config->points.emplace_back(pt->transform());
        }
        hazard = eng::GameObject::Create("Hazard");
        hazard->transform()->SetPosition({0, 0, -6});
        handler = hazard->AddComponent<MovablePathHandler>();
    }
    void TearDown() override {
        // A leg still running holds callbacks into this fixture, so it is killed before the base
        // class tears down.
        eng::Tweens::KillAll();
        EngineTest::TearDown();
    }
    // Records where the hazard is each time it reaches a node.
    void Record() {
        handler->MoveWithPath(*config->ToMovablePath(), [this] { ends++; },
                              [this] { visited += Name(hazard->transform()->position() - Vector3{0, handler->OffsetY, 0}); });
    }
    Vector3 Pos() const { return hazard->transform()->position(); }

    eng::GameObject* route = nullptr;
    eng::GameObject* hazard = nullptr;
    MovablePathConfig* config = nullptr;
    MovablePathHandler* handler = nullptr;
    std::string visited;
    int ends = 0;
};

TEST_F(PathHandlerTest, ConfigBuildsOnceWithRouteFlags) {
    auto path = config->ToMovablePath();
    EXPECT_TRUE(path->Loop);
    EXPECT_FALSE(path->Inverse);  // round
    config->points[0]->SetPosition({99, 0, 0});
    // The path is built on the first call and then shared, so moving a point afterwards changes
    // nothing.
    EXPECT_EQ(config->ToMovablePath(), path);
    EXPECT_EQ(path->positions[0], A);
    EXPECT_EQ(config->GuideSegments().size(), 3u);  // closed loop
}

TEST_F(PathHandlerTest, RoundAndOpenRoutesVisitNodesInOrderFromWhereTheObjectStands) {
    for (bool round : {true, false}) {
        SCOPED_TRACE(round ? "round" : "open");
        config->round = round;
        visited.clear();
        // Each pass gets a new config, because a config keeps the path it first built.
        auto fresh = eng::GameObject::Create("Route2")->AddComponent<MovablePathConfig>();
        fresh->round = round;
        fresh->points = config->points;
        hazard->transform()->SetPosition({0, 0, -6});
        handler->MoveWithPath(*fresh->ToMovablePath(), nullptr,
                              [this] { visited += Name(hazard->transform()->position()); });
        // Six nodes need about 10 s on the round route, 6 + 34.1 + 20 units at speed 6, and 9.3 s
        // on the open one, so 16 s is enough; substr cuts off the later nodes.
        RunFor(16.0f, 0.02f);  // 6 (to A) + 10 + 10 + ... at speed 6
        EXPECT_EQ(visited.substr(0, 6), round ? "ABCABC" : "ABCBAB");
        handler->Stop();
        EXPECT_EQ(fresh->ToMovablePath()->index, -1);  // the stored cursor never moves
    }
}

TEST_F(PathHandlerTest, LegTakesDistanceOverSpeed) {
    hazard->transform()->SetPosition({-12, 0, 0});  // 12 units from A at speed 6: 2 s
    Record();
    RunFor(1.9f, 0.02f);
    EXPECT_EQ(visited, "");
    // Expected at -0.6; the tolerance is a little over one frame of travel, 0.12.
    EXPECT_NEAR(Pos().x, -12.0f + 6.0f * 1.9f, 0.15f);
    RunFor(0.2f, 0.02f);
    EXPECT_EQ(visited, "A");
}

TEST_F(PathHandlerTest, StopCancelsTheLegAndRestartBeginsAtTheFirstNode) {
    Record();
    RunFor(2.0f, 0.02f);  // to A (1 s) and on towards B
    EXPECT_EQ(visited, "A");
    handler->Stop();
    // One second of the leg to B is done, so the hazard stands near x = 6 and needs about another
    // second to get back to A.
    const Vector3 held = Pos();
    EXPECT_FALSE(handler->Moving);
    EXPECT_EQ(handler->moveTween(), nullptr);
    RunFor(1.0f, 0.02f);
    EXPECT_EQ(Pos(), held);
    visited.clear();
    Record();
    RunFor(0.5f, 0.02f);
    EXPECT_LT(Pos().x, held.x);  // heading back to A, not on to B
    RunFor(1.5f, 0.02f);
    EXPECT_EQ(visited.substr(0, 1), "A");
}

TEST_F(PathHandlerTest, OffsetYRaisesTargetsOnly) {
    handler->OffsetY = 0.5f;
    hazard->transform()->SetPosition({0, 0.5f, -6});
    Record();
    RunFor(1.01f, 0.02f);
    EXPECT_NEAR(Pos().y, 0.5f, 1e-4f);
    EXPECT_EQ(visited, "A");
    EXPECT_EQ(config->ToMovablePath()->positions[0], A);
}

TEST_F(PathHandlerTest, OneWayPathStopsAtItsEndAndReportsIt) {
    MovablePath p({A, B});
    // Standing on A makes the first leg zero long, yet it still counts as a node, hence two nodes
    // for one real leg.
    hazard->transform()->SetPosition(A);
    int nodes = 0;
    handler->MoveWithPath(p, [this] { ends++; }, [&nodes] { nodes++; });
    RunFor(3.0f, 0.02f);
    EXPECT_EQ(nodes, 2);
    EXPECT_EQ(ends, 1);
    // Reaching the end does not clear Moving.
    EXPECT_TRUE(handler->Moving);
    EXPECT_EQ(Pos(), B);
}

TEST_F(PathHandlerTest, RollingFollowsHeadingAndRollsTheOtherWayAfterReversal) {
    // Open route along x: out along +x, then back along -x.
    MovablePath p({A, B});
    p.Loop = true;
    p.Inverse = true;
    hazard->transform()->SetPosition(A);
    handler->RollEnabled = true;
    handler->MoveWithPath(p, nullptr, nullptr);
    RollingController* rc = hazard->GetComponent<RollingController>();
    ASSERT_NE(rc, nullptr);
    RunFor(1.2f, 0.02f);  // out along +x
    EXPECT_FALSE(rc->Inversing);
    EXPECT_FLOAT_EQ(rc->rollSpeed, 6.0f * 720.0f);
    // DeltaAngle wraps, so 180 here and -180 on the way back are the same facing; Inversing and
    // the roll direction tell the two apart.
    EXPECT_NEAR(eng::Mathf::DeltaAngle(rc->desiredRot, 180.0f), 0.0f, 1e-3f);  // heading 90, plus 90
    // In all 2.2 s at speed 6 make 13.2 units: 10 to B and 3.2 back.
    RunFor(1.0f, 0.02f);  // reached B, now coming back
    EXPECT_TRUE(rc->Inversing);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(rc->desiredRot, -180.0f), 0.0f, 1e-3f);  // heading -90, minus 90
    // The roll angle now runs the other way.
    const float z0 = hazard->transform()->eulerAngles().z;
    // A short step keeps the turn far below 180 degrees, past which DeltaAngle would report the
    // opposite sign.
    Step(1, 0.005f);
    const float dz = eng::Mathf::DeltaAngle(z0, hazard->transform()->eulerAngles().z);
    EXPECT_LT(dz, 0.0f);
    // Within a few frames the object faces the heading.
    RunFor(0.3f, 0.02f);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(hazard->transform()->eulerAngles().y, rc->desiredRot), 0.0f, 10.0f);
    handler->Stop();
    EXPECT_FALSE(rc->enabled());
}

}  // namespace
