/*
 * Moves transforms along linear and curved paths and checks both where they are and which
 * waypoints they report. A path starts at the transform's current position, and index 0 is the
 * first point passed in, not that start. Most tests build the tween with Traced, advance it with
 * Frames (0.1 s per frame unless a step is given) and compare the collected indices with the
 * expected order, including loops, delays and kills.
 */
#include <algorithm>
#include <limits>

#include "TweenFixture.h"
#include "engine/math/Quaternion.h"

using eng::Ease;
using eng::LoopType;
using eng::PathTween;
using eng::PathType;
using eng::Ref;
using eng::Tweens;
using eng::Vector3;

namespace {

class PathTweenTest : public TweenFixture {
protected:
    std::vector<int> waypoints;
    std::vector<Vector3> trace;

    // Records each reported index together with the position at that moment, so trace[i] belongs
    // to waypoints[i]. Linear easing makes elapsed time proportional to path progress. The tween
    // is returned so that callers can chain loops, a delay or an update callback.
    PathTween* Traced(eng::Transform* t, std::vector<Vector3> points, float d, PathType type, bool closed = false) {
        PathTween* p = Tweens::Path(t, std::move(points), d, type, closed);
        p->OnWaypointChange([this, t](int i) {
            waypoints.push_back(i);
            trace.push_back(t->position());
        });
        p->SetEase(Ease::Linear);
        return p;
    }
    static float Nearest(const std::vector<Vector3>& samples, Vector3 p) {
        // With no samples the result stays at the largest float, so a "less than" check fails
        // instead of passing on nothing.
        float best = std::numeric_limits<float>::max();
        for (const Vector3& s : samples) best = std::min(best, Vector3::Distance(s, p));
        return best;
    }
};

TEST_F(PathTweenTest, LinearPathMovesAtConstantSpeedAlongItsLegs) {
    eng::Transform* t = NewObject();
    // The legs are 3 and 1 units long and take 4 s together, so the speed is 1 unit per second: x
    // = 1 after 1 s, the corner after 3 s. Giving each leg an equal share of time would reach the
    // corner after 2 s.
    Traced(t, {{3, 0, 0}, {3, 1, 0}}, 4.0f, PathType::Linear);
    Frames(10);
    EXPECT_VEC3_NEAR(t->position(), Vector3(1, 0, 0), 1e-4f);
    Frames(20);
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 0, 0), 1e-4f);
    Frames(5);
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 0.5f, 0), 1e-4f);
    Frames(5);
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 1, 0), 1e-5f);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1}));
}

TEST_F(PathTweenTest, CurvePassesThroughEveryPointAndReportsEachInTurn) {
    eng::Transform* t = NewObject("Camera", {0, 1, 0});
    const std::vector<Vector3> points = {{4, 2, 0}, {6, 1, 5}, {0, 3, 8}, {-3, 1, 4}};
    std::vector<Vector3> samples;
    Traced(t, points, 2.0f, PathType::CatmullRom)->OnUpdate([&] { samples.push_back(t->position()); });
    // 200 frames of 0.01 s cover the 2 s flight. Small steps matter here, because both tolerances
    // below depend on the distance covered per frame.
    Frames(200, 0.01f);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 3}));
    // Steps are about length / 200 apart (< 0.15): the curve goes through each point and
    // reports it when it gets there.
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_LT(Nearest(samples, points[i]), 0.1f) << "point " << i;
        EXPECT_LT(Vector3::Distance(trace[i], points[i]), 0.2f) << "reported near point " << i;
    }
    EXPECT_VEC3_NEAR(t->position(), points.back(), 1e-4f);
}

TEST_F(PathTweenTest, ClosedPathComesBackToTheStart) {
    eng::Transform* t = NewObject("Mover", {1, 0, 1});
    // Start and points form a square with sides of 4. Halfway round the mover should be near the
    // opposite corner, so a distance above 2 is a loose bound that still rules out staying close
    // to the start.
    Traced(t, {{5, 0, 1}, {5, 0, 5}, {1, 0, 5}}, 1.0f, PathType::CatmullRom, true);
    Frames(5);
    EXPECT_GT(Vector3::Distance(t->position(), {1, 0, 1}), 2.0f);
    Frames(5);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 3})) << "3 = back at the start";
    EXPECT_VEC3_NEAR(t->position(), Vector3(1, 0, 1), 1e-4f);
}

TEST_F(PathTweenTest, YoyoReportsThePointsOnTheWayBack) {
    eng::Transform* t = NewObject();
    // The far end is reported once, not again when the direction turns, which gives 0, 1, 2, 1, 0.
    // The start of an open path has no index, so arriving back there adds nothing.
    Traced(t, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1.0f, PathType::Linear)->SetLoops(2, LoopType::Yoyo);
    Frames(10);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2}));
    Frames(10);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_VEC3_NEAR(t->position(), Vector3(0, 0, 0), 1e-5f);
}

TEST_F(PathTweenTest, RestartLoopsReportFromTheFirstPointAgain) {
    eng::Transform* t = NewObject();
    // Each pass takes 0.5 s, so ten frames cover both. Going back to the start between passes must
    // not report points in reverse.
    Traced(t, {{1, 0, 0}, {2, 0, 0}}, 0.5f, PathType::Linear)->SetLoops(2);
    Frames(10);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(PathTweenTest, FirstPointAtTheStartIsReportedAtOnce) {
    // A flight whose first point is where the camera already stands.
    eng::Transform* t = NewObject("Camera", {0, 5, 0});
    // Two frames are 0.2 s, still inside the delay; the third reaches 0.3 s and reports point 0,
    // whose leg has no length. Ten more frames pass the end at 1.25 s.
    Traced(t, {{0, 5, 0}, {4, 5, 0}, {8, 5, 4}}, 1.0f, PathType::CatmullRom)->SetDelay(0.25f);
    Frames(2);
    EXPECT_TRUE(waypoints.empty()) << "nothing during the delay";
    Frames(1);
    EXPECT_EQ(waypoints, std::vector<int>{0});
    Frames(10);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2}));
}

TEST_F(PathTweenTest, LookAheadFacesTheWayOfTravel) {
    eng::Transform* t = NewObject();
    // Both legs are 5 units long, so the corner comes after 1 s. Frames 5 and 15 fall in the
    // middle of a leg, away from the turn; at frame 20 there is no path left ahead to take a
    // direction from.
    Tweens::Path(t, {{0, 0, 5}, {5, 0, 5}}, 2.0f, PathType::Linear)->SetLookAhead(true)->SetEase(Ease::Linear);
    Frames(5);
    EXPECT_VEC3_NEAR(t->forward(), Vector3(0, 0, 1), 1e-3f);
    Frames(10);
    EXPECT_VEC3_NEAR(t->forward(), Vector3(1, 0, 0), 1e-3f);
    Frames(5);
    EXPECT_VEC3_NEAR(t->forward(), Vector3(1, 0, 0), 1e-3f);  // keeps its heading at the end
}

TEST_F(PathTweenTest, LocalAndRelativePaths) {
    eng::Transform* parent = NewObject("Parent", {10, 0, 0});
    eng::Transform* child = eng::GameObject::Create("Child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // The target is in the parent's space: local (1, 0, 2) under a parent at x = 10 is (11, 0, 2)
    // in the world.
    Tweens::LocalPath(child, {{1, 0, 2}}, 0.5f, PathType::Linear);
    eng::Transform* other = NewObject("Other", {0, 3, 0});
    // Relative points are offsets from the start, not from each other: (0, 3, 0) plus the last
    // point (2, 2, 0) ends at (2, 5, 0).
    Tweens::Path(other, {{2, 0, 0}, {2, 2, 0}}, 0.5f, PathType::Linear)->SetRelative();
    Frames(5);
    EXPECT_VEC3_NEAR(child->localPosition(), Vector3(1, 0, 2), 1e-5f);
    EXPECT_VEC3_NEAR(child->position(), Vector3(11, 0, 2), 1e-5f);
    EXPECT_VEC3_NEAR(other->position(), Vector3(2, 5, 0), 1e-5f);
}

TEST_F(PathTweenTest, KillingFromTheWaypointCallbackStopsWhereItStands) {
    eng::Transform* t = NewObject();
    // Declared before the path is made because the callback captures it by reference and needs it
    // to kill the tween.
    Ref<PathTween> p;
    p = Tweens::Path(t, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 3.0f, PathType::Linear);
    p->SetEase(Ease::Linear)->OnKill(Note("kill"));
    p->OnWaypointChange([&](int i) {
        waypoints.push_back(i);
        if (i == 1) p->Kill();
    });
    // At 1 unit per second point 1 is reached after 20 frames. The other ten would carry the
    // object on to x = 3 if the kill did not take effect at once.
    Frames(30);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1}));
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_VEC3_NEAR(t->position(), Vector3(2, 0, 0), 1e-4f);
}

}  // namespace
