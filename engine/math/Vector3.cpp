/*
 * Projects, interpolates and turns 3D vectors. Slerp and RotateTowards split a vector into
 * direction and length, move the direction along an arc with SlerpDirection, change the length
 * separately and multiply the two. Vectors too short to have a usable direction are moved in a
 * straight line instead.
 */
#include "engine/math/Vector3.h"

#include <cmath>

namespace eng {
namespace {
// Turns unit a towards unit b by the fraction t of the angle between them.
Vector3 SlerpDirection(Vector3 a, Vector3 b, float t) {
    // Rounding can push the dot product of unit vectors past 1, where acos returns NaN.
    const float cosine = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (cosine > 1.0f - 1e-6f) return Vector3::LerpUnclamped(a, b, t).normalized();
    // ortho is the unit vector at right angles to a in the plane of the turn. Opposite vectors
    // define no such plane, so one is picked.
    const Vector3 ortho = cosine < -1.0f + 1e-6f ? Vector3::AnyPerpendicular(a) : (b - a * cosine).normalized();
    const float theta = std::acos(cosine) * t;
    return a * std::cos(theta) + ortho * std::sin(theta);
}
}  // namespace

Vector3 Vector3::AnyPerpendicular(Vector3 n) {
    // Takes an axis that a unit n is not close to, so the cross product cannot vanish.
    const Vector3 helper = Mathf::Abs(n.x) < 0.9f ? right() : up();
    return Cross(n, helper).normalized();
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 * 2 = 3 along x.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    // Halfway from (2, 0, 0) to (0, 4, 0) is a vector of length 3 at 45 degrees.
    return SlerpDirection(a / lengthA, b / lengthB, t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float lengthCurrent = current.magnitude();
    const float lengthTarget = target.magnitude();
    if (lengthCurrent < 1e-5f || lengthTarget < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / lengthCurrent;
    const Vector3 to = target / lengthTarget;
    const float angle = Angle(from, to) * Mathf::Deg2Rad;
    // A zero angle would divide by zero. Capping the fraction at 1 stops the turn at the target.
    const Vector3 direction = angle > 0.0f ? SlerpDirection(from, to, Mathf::Min(1.0f, maxRadiansDelta / angle)) : to;
    return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

}  // namespace eng
