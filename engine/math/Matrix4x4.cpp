/*
 * Builds, inverts and applies 4x4 transforms stored column by column. The builders fill columns
 * with the images of the axes and the position, and the products work on whole columns too, so
 * matrix times matrix is matrix times vector repeated four times. Rotations come from Quaternion
 * and are read back through it. Inverse and determinant share one adjugate computed in double. Row
 * and column indices are not range-checked and must lie in 0 to 3.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace eng {

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 r = identity();
    r.SetColumn(3, {offset, 1.0f});
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    // Starts from the all-zero default, so the four diagonal entries are all that has to be set.
    Matrix4x4 r;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r = identity();
    // Each column is where the rotation sends that axis. The product q * v assumes a unit
    // quaternion and q is not normalised here, so other lengths distort the matrix.
    r.SetColumn(0, {q * Vector3::right(), 0.0f});
    r.SetColumn(1, {q * Vector3::up(), 0.0f});
    r.SetColumn(2, {q * Vector3::forward(), 0.0f});
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation.normalized());
    // Scaling the columns, not the rows, gives rotation * scale, which makes the scale act along
    // the object's own axes.
    for (int c = 0; c < 3; ++c) r.SetColumn(c, r.GetColumn(c) * scale[static_cast<std::size_t>(c)]);
    r.SetColumn(3, {position, 1.0f});
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // When from equals to, LookRotation gets a zero direction and the result is a pure
    // translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical field of view: 90 degrees gives 1, so a point at height y and
    // depth y lands on the top edge.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 this row is -2z - 3. At z = -1 that gives -1 with w = 1, and at z =
    // -3 it gives 3 with w = 3, so depth after the divide runs from -1 to 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w, which makes the later divide shrink distant points. The bottom-right entry
    // must stay 0 for this.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    // Each axis is scaled to a width of 2 and then centred: left 0 and right 4 give 0.5x - 1,
    // mapping 0 to -1 and 4 to 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

namespace {
// The 16 cofactors of a (transposed into the adjugate), in double.
void Adjugate(const float* a, double* inv) {
    // inv uses the same column-major layout as a, so dividing it entry by entry by the determinant
    // gives the inverse.
    const double m0 = a[0], m1 = a[1], m2 = a[2], m3 = a[3], m4 = a[4], m5 = a[5], m6 = a[6], m7 = a[7];
    const double m8 = a[8], m9 = a[9], m10 = a[10], m11 = a[11], m12 = a[12], m13 = a[13], m14 = a[14],
                 m15 = a[15];
    inv[0] = m5 * m10 * m15 - m5 * m11 * m14 - m9 * m6 * m15 + m9 * m7 * m14 + m13 * m6 * m11 - m13 * m7 * m10;
    inv[4] = -m4 * m10 * m15 + m4 * m11 * m14 + m8 * m6 * m15 - m8 * m7 * m14 - m12 * m6 * m11 + m12 * m7 * m10;
    inv[8] = m4 * m9 * m15 - m4 * m11 * m13 - m8 * m5 * m15 + m8 * m7 * m13 + m12 * m5 * m11 - m12 * m7 * m9;
    inv[12] = -m4 * m9 * m14 + m4 * m10 * m13 + m8 * m5 * m14 - m8 * m6 * m13 - m12 * m5 * m10 + m12 * m6 * m9;
    inv[1] = -m1 * m10 * m15 + m1 * m11 * m14 + m9 * m2 * m15 - m9 * m3 * m14 - m13 * m2 * m11 + m13 * m3 * m10;
    inv[5] = m0 * m10 * m15 - m0 * m11 * m14 - m8 * m2 * m15 + m8 * m3 * m14 + m12 * m2 * m11 - m12 * m3 * m10;
    inv[9] = -m0 * m9 * m15 + m0 * m11 * m13 + m8 * m1 * m15 - m8 * m3 * m13 - m12 * m1 * m11 + m12 * m3 * m9;
    inv[13] = m0 * m9 * m14 - m0 * m10 * m13 - m8 * m1 * m14 + m8 * m2 * m13 + m12 * m1 * m10 - m12 * m2 * m9;
    inv[2] = m1 * m6 * m15 - m1 * m7 * m14 - m5 * m2 * m15 + m5 * m3 * m14 + m13 * m2 * m7 - m13 * m3 * m6;
    inv[6] = -m0 * m6 * m15 + m0 * m7 * m14 + m4 * m2 * m15 - m4 * m3 * m14 - m12 * m2 * m7 + m12 * m3 * m6;
    inv[10] = m0 * m5 * m15 - m0 * m7 * m13 - m4 * m1 * m15 + m4 * m3 * m13 + m12 * m1 * m7 - m12 * m3 * m5;
    inv[14] = -m0 * m5 * m14 + m0 * m6 * m13 + m4 * m1 * m14 - m4 * m2 * m13 - m12 * m1 * m6 + m12 * m2 * m5;
    inv[3] = -m1 * m6 * m11 + m1 * m7 * m10 + m5 * m2 * m11 - m5 * m3 * m10 - m9 * m2 * m7 + m9 * m3 * m6;
    inv[7] = m0 * m6 * m11 - m0 * m7 * m10 - m4 * m2 * m11 + m4 * m3 * m10 + m8 * m2 * m7 - m8 * m3 * m6;
    inv[11] = -m0 * m5 * m11 + m0 * m7 * m9 + m4 * m1 * m11 - m4 * m3 * m9 - m8 * m1 * m7 + m8 * m3 * m5;
    inv[15] = m0 * m5 * m10 - m0 * m6 * m9 - m4 * m1 * m10 + m4 * m2 * m9 + m8 * m1 * m6 - m8 * m2 * m5;
}

double Determinant(const float* a, const double* adjugate) {
    // Expands along the first column of a, pairing it with the first row of the adjugate. Adjugate
    // must have filled that array from the same a.
    return a[0] * adjugate[0] + a[1] * adjugate[4] + a[2] * adjugate[8] + a[3] * adjugate[12];
}
}  // namespace

float Matrix4x4::determinant() const {
    double adj[16];
    Adjugate(m, adj);
    // Narrowing can lose a tiny value: a uniform scale of 1e-16 has determinant 1e-48, which
    // becomes 0 as a float although inverse() still succeeds.
    return static_cast<float>(Determinant(m, adj));
}

Matrix4x4 Matrix4x4::inverse() const {
    double adj[16];
    Adjugate(m, adj);
    const double det = Determinant(m, adj);
    // Only an exact zero, an infinity or NaN is rejected. A nearly singular matrix still gets an
    // inverse, with very large entries.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(adj[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) r.SetRow(c, GetColumn(c));
    return r;
}

Vector4 Matrix4x4::GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
Vector4 Matrix4x4::GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }

void Matrix4x4::SetColumn(int c, Vector4 v) {
    for (int r = 0; r < 4; ++r) (*this)(r, c) = v[static_cast<std::size_t>(r)];
}

void Matrix4x4::SetRow(int r, Vector4 v) {
    for (int c = 0; c < 4; ++c) (*this)(r, c) = v[static_cast<std::size_t>(c)];
}

Quaternion Matrix4x4::rotation() const {
    // Uses only the z and y columns. LookRotation normalises them, which removes a positive scale,
    // and rebuilds the x axis itself.
    return Quaternion::LookRotation(GetColumn(2).xyz(), GetColumn(1).xyz());
}

Vector3 Matrix4x4::lossyScale() const {
    // Lengths carry no sign, so a mirrored axis scaled by -2 is reported as 2.
    return {GetColumn(0).xyz().magnitude(), GetColumn(1).xyz().magnitude(), GetColumn(2).xyz().magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4{p, 1.0f};
    // For an affine matrix w is 1 and the divide changes nothing; it matters for projections.
    return r.xyz() / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4{p, 1.0f}).xyz(); }

// w = 0 cancels the translation column.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return (*this * Vector4{v, 0.0f}).xyz(); }

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z + a.GetColumn(3) * v.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    // Writing into a separate r keeps a and b intact, so m = m * n works.
    for (int c = 0; c < 4; ++c) r.SetColumn(c, a * b.GetColumn(c));
    return r;
}

}  // namespace eng
