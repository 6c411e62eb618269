/*
 * Checks Matrix4x4 against independent results from quaternions, hand-worked points and its own
 * inverse. The TrsMatrix fixture builds one matrix from a known position, rotation and scale, and
 * its tests invert it, apply it, take it apart and read its storage. The remaining tests cover
 * multiplication order, singular input, the two projections and LookAt. Points are compared
 * through Near, while layout checks compare elements directly.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector3;
using eng::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

::testing::AssertionResult IsIdentity(const Matrix4x4& m, float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The first element out of tolerance ends the check, and its row, column and value go
            // into the failure message.
            const float expected = r == c ? 1.0f : 0.0f;
            if (std::abs(m(r, c) - expected) > tolerance) {
                return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") = " << m(r, c);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The rotation uses three axes and the scale differs per axis, so a swapped order or a transposed
// rotation changes the results. Members are initialised in declaration order, so m must stay below
// the three values it is built from.
class TrsMatrix : public ::testing::Test {
protected:
    const Vector3 position{3, -2, 7};
    const Quaternion rotation = Quaternion::Euler(25, -130, 60);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
};

TEST_F(TrsMatrix, InverseTimesMatrixIsIdentity) {
    EXPECT_TRUE(IsIdentity(m.inverse() * m, 1e-5f));
    EXPECT_TRUE(IsIdentity(m * m.inverse(), 1e-5f));
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_TRUE(IsIdentity(projection.inverse() * projection, 1e-4f));
}

TEST_F(TrsMatrix, AgreesWithQuaternionRotation) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-2, 5, 0.5f}};
    for (const Vector3& p : points) {
        // A TRS matrix scales first, then rotates, then translates. MultiplyVector must give the
        // same result without the translation, because directions have no position.
        const Vector3 expected = position + rotation * Vector3::Scale(p, scale);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale)));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint(expected), p));
    }
}

TEST_F(TrsMatrix, DecomposesBackIntoItsParts) {
    EXPECT_TRUE(Near(m.GetPosition(), position));
    EXPECT_TRUE(Near(m.lossyScale(), scale));
    EXPECT_TRUE(SameRotation(m.rotation(), rotation));
    // A rotation has determinant 1, so only the scale counts: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
}

TEST_F(TrsMatrix, StorageIsColumnMajor) {
    // Column 3 holds the translation, and column-major storage puts row 0 of it at index 3 * 4 + 0
    // = 12. The (row, column) accessor hides that layout.
    EXPECT_EQ(m.data()[12], position.x);
    EXPECT_EQ(m(1, 3), position.y);
    EXPECT_EQ(m.GetColumn(3), (Vector4{position, 1}));
    EXPECT_EQ(m.GetRow(3), (Vector4{0, 0, 0, 1}));
    const Matrix4x4 t = m.transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
}

TEST(Matrix4x4, ProductAppliesRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Turn then move: forward becomes right, then shifts.
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::forward()), {11, 0, 0}));
    // Here the move acts first: (0, 0, 1) becomes (10, 0, 1), and the quarter turn then sends x to
    // -z and z to x, giving (1, 0, -10).
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::forward()), {1, 0, -10}));
    EXPECT_TRUE(Near(Matrix4x4::Scale({2, 3, 4}).MultiplyPoint({1, 1, 1}), {2, 3, 4}));
}

TEST(Matrix4x4, SingularInverseIsZero) {
    // A zero scale on y flattens space, so no inverse exists. Callers get a matrix of zeros rather
    // than infinities or NaN.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    const Matrix4x4 inv = flat.inverse();
    for (float v : inv.m) EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToGlDepth) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 10.0f);
    // GL eye space looks down -z.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    // MultiplyPoint has to divide by w for this to hold. Depth is not linear between the planes,
    // so the last check takes its expected z from a second call. For x, an aspect of 2 at depth 5
    // gives 10 / (2 * 5) = 1.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -10}), {0, 0, 1}));
    // The top edge of a 90 degree view at depth 5 is at y = 5; x spans twice that.
    EXPECT_TRUE(Near(p.MultiplyPoint({10, 5, -5}), {1, 1, p.MultiplyPoint({0, 0, -5}).z}));
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheCube) {
    // Near and far are given as positive distances, yet the visible points have negative z: -0.5
    // maps to depth -1 and -20 to depth 1.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 20);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, -20}), {1, 1, 1}));
}

TEST(Matrix4x4, LookAtPlacesAndAims) {
    // The result places an object rather than acting as a view matrix: its translation is the eye,
    // and local forward points from the eye to the target, here along (0, -5, 5).
    const Matrix4x4 m = Matrix4x4::LookAt({0, 5, -5}, {0, 0, 0}, Vector3::up());
    EXPECT_TRUE(Near(m.GetPosition(), {0, 5, -5}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3{0, -1, 1}.normalized()));
}

}  // namespace
