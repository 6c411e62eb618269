/*
 * Covers the vector types: arithmetic, approximate equality, products, angles, interpolation,
 * limits and conversions. Vector3 takes up most of it and follows left-handed axes. Comparisons
 * use Near for computed points and EXPECT_EQ where the type's own operator applies, which for
 * Vector3 already allows a small difference. Zero vectors, opposite directions and fractions
 * outside 0 to 1 appear beside the ordinary cases, because those need their own handling.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "MathTestUtil.h"

using eng::Vector2;
using eng::Vector3;
using eng::Vector4;
using mathtest::Near;

namespace {

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up()));
    // Worked through: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_TRUE(Near(Vector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
}

TEST(Vector3, ArithmeticAndComponents) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(-v, (Vector3{-1, -2, -3}));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, (Vector3{0.5f, 1, 1.5f}));
    EXPECT_EQ(Vector3::Scale(v, {2, 0, -1}), (Vector3{2, 0, -3}));
    EXPECT_FLOAT_EQ(Vector3::Dot(v, {4, 5, 6}), 32.0f);
    // The index operator returns a reference, so writing through it changes z.
    v[2] = 7.0f;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_EQ(v[0], 1.0f);
    // An index past the last component throws instead of reading beyond the vector.
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), (Vector3{1, 0, -2}));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), (Vector3{3, 5, -1}));
}

TEST(Vector3, EqualityIsApproximate) {
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1 + 5e-6f, 2, 3}));
    // The two lines bracket the tolerance of Vector3 equality: a difference of 5e-6 is accepted
    // and 2e-5 is not. Other EXPECT_EQ checks on Vector3 are only as strict as this.
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1 + 2e-5f, 2, 3}));
}

TEST(Vector3, NormalizedDropsTinyVectors) {
    EXPECT_TRUE(Near(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}, 1e-6f));
    // Below a small length the direction is mostly rounding noise, so the result is zero rather
    // than a unit vector. Callers must expect a zero result.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    Vector3 v{0, 0, 5};
    v.Normalize();
    EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
}

TEST(Vector3, AnglesUnsignedAndSigned) {
    struct Case {
        Vector3 from, to;
        float unsignedDeg, signedAboutUp;
    };
    // Turning from forward to right is positive about up. For forward to back the cross product is
    // zero and gives no sign, and +180 is expected. A zero vector has no direction and reports 0.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90, 90},   {Vector3::forward(), Vector3::left(), 90, -90},
        {Vector3::forward(), {1, 0, 1}, 45, 45},          {Vector3::forward(), Vector3::back(), 180, 180},
        {Vector3::forward(), {0, 0, 5}, 0, 0},            {Vector3::zero(), Vector3::right(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedDeg, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-3f);
    }
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    // Direction and length are blended separately: halfway between lengths 1 and 3 is 2, pointing
    // at 45 degrees. A plain Lerp would give (1.5, 0, 0.5), which is shorter and leans towards
    // right.
    const Vector3 mid = Vector3::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45.0f, 1e-3f);
    // Opposite directions still turn through a half circle.
    const Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    // Many half circles join opposite directions, so only the angle is checked and the choice of
    // axis is left open.
    EXPECT_NEAR(Vector3::Angle(half, Vector3::forward()), 90.0f, 1e-3f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), 2.0f), Vector3::right()));
}

TEST(Vector3, RotateTowardsLimitsAngleAndLength) {
    // The angle limit is in radians, unlike the degrees returned by Angle. Both limits apply here:
    // the turn stops at 30 of 90 degrees and the length grows by 1, from 1 towards 4.
    const Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 4.0f, 30.0f * eng::Mathf::Deg2Rad, 1.0f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward()), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 2.0f, 1e-5f);
    // When both limits exceed what is needed, the result lands on the target without passing it.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 10.0f), Vector3::right()));
}

TEST(Vector3, MoveTowardsClampMagnitudeProject) {
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), {1, 0, 0}));
    // The length is 10, so the vector is halved. The shorter vector below passes through
    // unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), {0, 3, 4}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 1, 0}, 5.0f), {0, 1, 0}));
    // The vector projected onto need not be unit length: the dot product 6 over the squared length
    // 4 gives 1.5, times (0, 2, 0) is (0, 3, 0).
    EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, {0, 2, 0}), {0, 3, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up()), {2, 0, 4}));
    // Projecting onto zero would divide by a zero squared length, so zero is returned.
    EXPECT_EQ(Vector3::Project({2, 3, 4}, Vector3::zero()), Vector3::zero());
    // Reflection subtracts twice the part along the normal: that part is -1, so y becomes -1 + 2 =
    // 1.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_NEAR(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f, 1e-6f);
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), {2, 4, 6}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), {3, 6, 9}));
}

TEST(Vector3, ConvertsToAndFromVector2And4) {
    // The Vector2 converts implicitly and z is filled with 0. The way back, written as a cast,
    // drops z.
    const Vector3 v = Vector2{1, 2};
    EXPECT_EQ(v, (Vector3{1, 2, 0}));
    EXPECT_EQ(static_cast<Vector2>(Vector3{4, 5, 6}), (Vector2{4, 5}));
    const Vector4 h{Vector3{1, 2, 3}, 1.0f};
    EXPECT_EQ(h.w, 1.0f);
    EXPECT_EQ(h.xyz(), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector4::one(), (Vector4{1, 1, 1, 1}));
}

TEST(Vector2, SignedAngleIsCounterClockwise) {
    // The order of the arguments sets the sign, and Perpendicular turns the same way, taking right
    // to up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_NEAR(Vector2(3, 4).magnitude(), 5.0f, 1e-6f);
}

}  // namespace
