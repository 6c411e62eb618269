/*
 * Pins down the scalar helpers in Mathf: wrapping, angle arithmetic, rounding, integer conversion,
 * interpolation, damping and approximate equality. Most tests run a table of inputs and expected
 * results through one function and stream the input into the failure message. The SmoothDamp tests
 * instead simulate frames, feeding value and velocity from one call into the next. Expected values
 * sit mainly at boundaries, where wrapping, ties or overflow decide the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

using eng::Mathf;

namespace {

struct Case2 {
    float a, b, expected;
};

TEST(Mathf, RepeatWrapsIntoHalfOpenRange) {
    // Rows are value, length, expected result. Negative input wraps upwards, so -1 with length 3
    // gives 2, and a zero length gives 0.
    const Case2 cases[] = {{0.0f, 3.0f, 0.0f},  {2.5f, 3.0f, 2.5f},  {3.0f, 3.0f, 0.0f},   {7.0f, 3.0f, 1.0f},
                           {-1.0f, 3.0f, 2.0f}, {-3.0f, 3.0f, 0.0f}, {-1e-8f, 360.0f, 0.0f}, {725.0f, 360.0f, 5.0f},
                           {1.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " mod " << c.b;
        if (c.b > 0.0f) {
            // The upper bound is excluded. Adding 360 to -1e-8 in float rounds to exactly 360, so
            // wrapping by addition alone would break this for that row.
            EXPECT_LT(Mathf::Repeat(c.a, c.b), c.b);
        }
    }
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    // The pattern repeats every two lengths and is mirrored in the second half. With length 2, 9.5
    // leaves 1.5 after two periods of 4, while 3 folds back to 4 - 3 = 1.
    const Case2 cases[] = {{0.0f, 2.0f, 0.0f}, {1.5f, 2.0f, 1.5f}, {2.0f, 2.0f, 2.0f},  {3.0f, 2.0f, 1.0f},
                           {4.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f}, {9.5f, 2.0f, 1.5f}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a;
}

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    // Results lie above -180 and up to +180, so a half turn is reported as +180 even when the
    // target is -180. A target of 181 is nearer the other way round and gives -179.
    const Case2 cases[] = {{0.0f, 90.0f, 90.0f},    {90.0f, 0.0f, -90.0f},  {350.0f, 10.0f, 20.0f},
                           {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
                           {720.0f, 45.0f, 45.0f},  {-90.0f, 270.0f, 0.0f}, {0.0f, 181.0f, -179.0f}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(Mathf, MoveTowardsAngleTakesTheShortWayAndStops) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // A step that does not arrive stays on the current angle's own scale, such as 350 + 5 = 355.
    // Once the limit covers the gap the target itself is returned: 350 towards 10 with limit 30
    // gives 10, not 370.
    const Case cases[] = {{350.0f, 10.0f, 5.0f, 355.0f}, {10.0f, 350.0f, 5.0f, 5.0f}, {0.0f, 90.0f, 30.0f, 30.0f},
                          {80.0f, 90.0f, 30.0f, 90.0f},  {350.0f, 10.0f, 30.0f, 10.0f}, {0.0f, -90.0f, 10.0f, -10.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, RoundSendsHalvesToEven) {
    const struct {
        float v, expected;
    } cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},  {-0.5f, -0.0f}, {-1.5f, -2.0f},
                 {-2.5f, -2.0f}, {2.4999f, 2.0f}, {2.5001f, 3.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f}};
    for (const auto& c : cases) {
        // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. This comparison treats -0 and
        // 0 as equal, so the sign of the zero expected for -0.5 is not checked.
        EXPECT_EQ(Mathf::Round(c.v), c.expected) << c.v;
        EXPECT_EQ(Mathf::RoundToInt(c.v), static_cast<int>(c.expected)) << c.v;
    }
}

TEST(Mathf, IntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    // Converting an out-of-range float or a NaN to int is undefined in C++, so these functions
    // must handle such values before the cast. Large magnitudes and infinity stop at the int
    // limits, and NaN becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, LerpFamily) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // Equal ends would divide zero by zero, so the expected result is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // The result is not wrapped: half of the 20 degree gap added to 350 gives 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t), so t = 0.25 gives 0.0625 * 2.5 = 0.15625 of the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    // Zero counts as positive, so Sign does not return 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 300; ++i) {
        // velocity is passed by reference and carries the motion from frame to frame, so it must
        // outlive the loop body. The 300 steps of 1/60 make five seconds, against a smoothing time
        // of 0.3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        // Comparing with the previous frame also catches a value that swings back before settling,
        // which the final check would miss.
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, 1.0f / 60.0f);
    // Sixty steps cover one second, so a cap of 5 units per second allows about 5 units. The lower
    // bound shows that the value really moves close to that speed.
    EXPECT_LE(value, 5.0f + 1e-3f);
    EXPECT_GT(value, 4.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The permitted gap grows with the operands: 0.5 at one million is a relative difference of
    // 5e-7, the same as in the first check.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    // Next to zero there is almost no allowance, so even 1e-30 differs from 0, although two exact
    // zeros must still match.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

}  // namespace
