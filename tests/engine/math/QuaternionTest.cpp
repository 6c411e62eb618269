/*
 * Fixes the conventions of Quaternion: left-handed axes, Euler order Z then X then Y, angles in
 * degrees, and q and -q as one rotation. Rotations are mostly compared with SameRotation and
 * rotated vectors with Near, so neither the sign of a quaternion nor small float error matters.
 * The tests go from building rotations out of angles and directions, through reading angles back,
 * to blending, limiting and composing them. Much of the table data targets poles, opposite
 * directions and range ends, where the usual formulas break down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"

using eng::Mathf;
using eng::Quaternion;
using eng::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

TEST(Quaternion, EulerAxesFollowTheLeftHandedConvention) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // positive pitch: nose down
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
    };
    // Each row rotates one unit axis by a single Euler angle, so a flipped sign on an axis shows
    // up as the opposite direction.
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << ::testing::PrintToString(c.euler) << " * " << ::testing::PrintToString(c.input);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost factor acts first, so Z is written last.
    const Quaternion yxz = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(SameRotation(q, yxz, 1e-3f));
    const Vector3 v{0.3f, -0.5f, 0.8f};
    // The brackets rotate the vector three times and never multiply two quaternions, so this
    // checks the order without relying on the quaternion product.
    const Vector3 byHand = Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * v));
    EXPECT_TRUE(Near(q * v, byHand));
    // Another order gives another rotation.
    const Quaternion zxy = Quaternion::Euler(0, 0, 50) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 40, 0);
    // The wide tolerance of one degree shows that these angles really tell the two orders apart.
    EXPECT_FALSE(SameRotation(q, zxy, 1.0f));
}

TEST(Quaternion, EulerAnglesGivesBackTheAngles) {
    // Pitch stays strictly between -90 and 90 degrees, written as 0 to 89 or 271 to 360. Only
    // there does the original triple come back: a pitch of 120 would return as 60 with yaw and
    // roll turned by 180.
    const Vector3 cases[] = {{0, 0, 0},     {10, 20, 30},   {45, 0, 0},     {0, 270, 0},   {350, 10, 5},
                             {80, 200, 300}, {300, 45, 170}, {0, 0, 359.5f}, {89, 120, 15}, {271, 5, 5}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The difference is taken on the circle, so 359.999 counts as close to 0.
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 2e-3f) << ::testing::PrintToString(e);
            EXPECT_GE(back[i], 0.0f);
            // The end of the range is excluded. A tiny negative angle plus 360 can round to
            // exactly 360 in float, which would fail here.
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTripsAnyRotationIncludingThePoles) {
    // These pitches lie on or near a pole or beyond it, or use negative input, so the returned
    // triple may differ from the given one. For example, (120, 30, 40) and (60, 210, 220) are the
    // same rotation.
    const Vector3 cases[] = {{90, 0, 0},   {90, 30, 0},      {90, 30, 60},  {-90, 45, 20}, {270, 10, 80},
                             {89.9999f, 10, 20}, {120, 30, 40}, {180, 0, 0},   {200, 100, 50}, {-45, -45, -45}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 angles = q.eulerAngles();
        // Rebuilding a quaternion from the angles compares the rotations themselves, which stays
        // valid when several triples describe one rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q)) << ::testing::PrintToString(e) << " -> "
                                                                 << ::testing::PrintToString(angles);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
    }
    // At a pitch of 90, yaw and roll turn about the same axis and cannot be told apart. The
    // expected answer puts the turn into yaw and leaves roll at zero.
    const Vector3 pole = Quaternion::Euler(90, 30, 0).eulerAngles();
    EXPECT_NEAR(pole.x, 90.0f, 1e-3f);
    EXPECT_NEAR(pole.y, 30.0f, 1e-2f);
    EXPECT_NEAR(pole.z, 0.0f, 1e-3f);
}

TEST(Quaternion, LookRotationFacesForwardAndKeepsUp) {
    // None of these is vertical, because a level right axis is not defined by a vertical
    // direction. Several are not unit length, so LookRotation has to cope with that.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0.2f, -0.9f, 0.1f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << ::testing::PrintToString(d);
        // Right stays level and up leans upwards.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
        EXPECT_GT((q * Vector3::up()).y, 0.0f);
        // The yaw of a look rotation is the heading atan2(x, z).
        const float heading = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        // atan2 gives -180 to 180 while eulerAngles gives 0 to 360, so the two are compared on the
        // circle: for (-3, 0.5, 2) the heading is about -56.3 and the yaw about 303.7.
        EXPECT_NEAR(Mathf::DeltaAngle(q.eulerAngles().y, heading), 0.0f, 1e-3f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // With right as the up hint, the object still faces forward but rolls by -90, which carries
    // its up axis onto right.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 0, -90)));
    // A zero direction has no heading, so identity is returned instead of NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Looking straight along up still faces the right way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Opposite pairs have a zero cross product and so give no rotation axis, and any perpendicular
    // one will do. The last pair is parallel with different lengths, where nothing should turn.
    const Vector3 pairs[][2] = {{{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 1, 0}, {0, -1, 0}},
                                {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 2}, {0, 0, 5}}};
    for (const auto& p : pairs) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized()))
            << ::testing::PrintToString(p[0]) << " -> " << ::testing::PrintToString(p[1]);
    }
}

TEST(Quaternion, SlerpMidpointAndShortestPath) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Lerp is checked at the midpoint, where a normalised component blend and a turn along the arc
    // agree. At other fractions between the ends they drift apart.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // -b is the same rotation: the blend must not take the long way round.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Slerp clamps the fraction to 1 and stops at b, while SlerpUnclamped below carries on past
    // it: twice 90 is 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Equality also treats q and -q as the same, so EXPECT_EQ on quaternions compares rotations,
    // not components.
    EXPECT_EQ(negB, b);
}

TEST(Quaternion, AngleRotateTowardsAndAngleAxis) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Small angles are hard to recover from a dot product: at 0.05 degrees it is about 1 - 9.5e-8,
    // barely more than one float step below 1. Hence the wider tolerance, which still rejects a
    // result of zero.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 10.05f, 0)), 0.05f, 5e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 40, 0)));
    // A limit larger than the 90 degree gap stops at the target instead of overshooting.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500.0f), b));

    // The axis is given with length sqrt(6). AngleAxis has to normalise it, and ToAngleAxis hands
    // back the unit axis through its reference parameters.
    const Quaternion q = Quaternion::AngleAxis(70.0f, {1, 2, -1});
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3{1, 2, -1}.normalized()));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90.0f, Vector3::up()), Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, InverseUndoesAndProductComposes) {
    const Quaternion q = Quaternion::Euler(20, 130, -60);
    const Vector3 v{1, -2, 0.5f};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    const Quaternion p = Quaternion::Euler(-5, 15, 25);
    // The product applies p first and then q, the same order as rotating the vector in two steps.
    EXPECT_TRUE(Near((q * p) * v, q * (p * v)));
    EXPECT_TRUE(SameRotation(Quaternion{0, 0, 0, 2}.normalized(), Quaternion::identity()));
}

}  // namespace
