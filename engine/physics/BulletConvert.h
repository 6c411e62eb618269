#pragma once
// Conversions between engine math and Bullet math (physics internals only).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng::bt {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Built from the rotated axes so that both sides agree on what the rotation does to a point.
inline btMatrix3x3 ToBt(const Quaternion& q) {
    const Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}
// Both sides use the same (Hamilton) quaternion product, so the components carry over.
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p)); }

}  // namespace eng::bt
