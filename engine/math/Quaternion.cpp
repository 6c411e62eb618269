/*
 * Creates, converts and blends rotations held as quaternions. Constructors from axes, directions
 * or Euler angles yield unit quaternions, falling back to identity when a direction is zero.
 * Interpolation first picks the sign of b that gives the shorter arc, since q and -q are the same
 * rotation, and then passes weights to Blend, which normalises. RotateTowards measures with Angle
 * and turns its limit into a Slerp fraction.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace eng {
namespace {
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -10 stays -10 and becomes 350 on the next line.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    const auto f = static_cast<float>(r);
    // Narrowing to float can round a value just under 360 up to 360, which must wrap to 0.
    return f >= 360.0f ? 0.0f : f;
}

// (a * u + b * v), normalised.
Quaternion Blend(Quaternion a, float u, Quaternion b, float v) {
    return Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}.normalized();
}

// Quaternion of the rotation whose matrix has the orthonormal columns r, u, f.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // The trace is 4w² - 1, so it shows whether w is large enough to divide by. Otherwise the
    // branches choose the largest of x, y and z. In each case s is four times the chosen
    // component. A half turn about y has trace -1 and w = 0; the y branch then gives s = 4 and (0,
    // 1, 0, 0).
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    // Half the angle, because rotating a vector applies the quaternion twice: 90 degrees about up
    // is (0, 0.707, 0, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first, so the order of these products fixes the Euler convention
    // that eulerAngles() inverts.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // Entries of the rotation matrix R = Ry * Rx * Rz, in double so that the angles found
    // reproduce this exact rotation even next to the poles.
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // R02 = sin y cos x, R22 = cos y cos x, R12 = -sin x, R10 = cos x sin z, R11 = cos x cos z.
    const double cosX = std::sqrt(r02 * r02 + r22 * r22);
    double ex, ey, ez;
    if (cosX > 1e-5) {
        // atan2 stays accurate near the poles, where asin would lose digits.
        ex = std::atan2(-r12, cosX);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight down or up: only y - z (or y + z) is defined; put it all in y.
        ex = r12 < 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        // With z fixed at 0 the first matrix column is (cos y, 0, -sin y). Euler(90, 30, 10)
        // therefore comes back as (90, 20, 0).
        ey = std::atan2(-r20, r00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 v{q.x, q.y, q.z};
    const float length = v.magnitude();
    // A negative w gives an angle above 180: the negated form of 90 degrees about up reads as 270
    // about down, the same rotation.
    degrees = 2.0f * std::atan2(length, q.w) * Mathf::Rad2Deg;
    axis = length > 1e-7f ? v / length : Vector3::right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    // up need not be unit length or perpendicular to forward, since only its part across f
    // survives. The order of both cross products sets the handedness.
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        // Half a turn about any axis perpendicular to a.
        const Vector3 axis = Vector3::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and 1 + cosine is the matching scalar, so normalising
    // yields the half-angle form without trigonometry. Both vanish for opposite directions, hence
    // the branch above.
    return Quaternion{c.x, c.y, c.z, 1.0f + cosine}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion d = Inverse(a.normalized()) * b.normalized();
    const float sine = Vector3{d.x, d.y, d.z}.magnitude();
    // The absolute value treats q and -q alike and keeps the result at or below 180. atan2 also
    // resolves tiny angles that acos would round to 0.
    return 2.0f * std::atan2(sine, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqr = Dot(q, q);
    if (sqr == 0.0f) return identity();
    // For a unit quaternion this is just the conjugate; the division keeps q * Inverse(q) at
    // identity for other lengths.
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-20f) return identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Negating the weight of b has the same effect as negating b.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float u = 1.0f - t;
    const float v = t * sign;
    return Blend(a, u, b, v);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Around this limit the rotations differ by under 4 degrees and sine nears 0. The branch also
    // keeps a cosine rounded above 1 away from acos.
    if (cosine > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    const float u = std::sin((1.0f - t) * theta) / sine;
    const float v = std::sin(t * theta) / sine;
    return Blend(a, u, b, v);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below. With 90 degrees left and a limit of 30, the fraction is 1/3.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace eng
