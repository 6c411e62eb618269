/*
 * Gives the math tests readable failure output and comparisons with a tolerance. GoogleTest finds
 * the PrintTo overloads by argument-dependent lookup, so they must stay in namespace eng beside
 * the types they print. Near and SameRotation return an AssertionResult, so a failed EXPECT_TRUE
 * shows both values through those printers.
 */
#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Math.h"

namespace eng {

inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

}  // namespace eng

namespace mathtest {

inline ::testing::AssertionResult Near(const eng::Vector3& a, const eng::Vector3& b, float tolerance = 1e-4f) {
    // The tolerance bounds the straight-line distance, so errors on several axes add up. A NaN
    // distance fails this comparison and counts as a mismatch.
    if (eng::Vector3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

// Same rotation (q or -q) within tolerance degrees.
inline ::testing::AssertionResult SameRotation(const eng::Quaternion& a, const eng::Quaternion& b,
                                               float toleranceDegrees = 1e-2f) {
    const float angle = eng::Quaternion::Angle(a, b);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b)
                                         << " differ by " << angle << " degrees";
}

}  // namespace mathtest
