/*
 * Turns a capsule's radius, height, axis and scale into a Bullet shape and a world box. WorldSize
 * holds the sizing rule that Key, BuildShape and bounds share; the first two use the scale of the
 * last sync, bounds the current one.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

void CapsuleCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

void CapsuleCollider::WorldSize(float radius, float height, int direction, const Vector3& s, float& r, float& h) {
    const int axis = Mathf::Clamp(direction, 0, 2);
    const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    r = std::abs(radius) * across;
    // The height is kept at two radii or more, so the straight part h - 2r cannot go negative.
    // Radius 0.5, height 2, direction 1 and scale (3, 1, 1) give r = 1.5 and h raised from 2 to 3:
    // a sphere.
    h = std::max(std::abs(height) * along, 2.0f * r);
}

Collider::ShapeKey CapsuleCollider::Key() const {
    float r = 0, h = 0;
    WorldSize(radius, height, direction, AbsScale(), r, h);
    return {r, h, static_cast<float>(direction), center.x, center.y, center.z, 0, 0};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape() const {
    float r = 0, h = 0;
    WorldSize(radius, height, direction, AbsScale(), r, h);
    switch (Mathf::Clamp(direction, 0, 2)) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, h - 2.0f * r);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, h - 2.0f * r);
        default: return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
    }
}

Bounds CapsuleCollider::bounds() const {
    float r = 0, h = 0;
    WorldSize(radius, height, direction, CurrentAbsScale(), r, h);
    const int axis = Mathf::Clamp(direction, 0, 2);
    const Vector3 local = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
    // Offset from the capsule's centre to the centre of one cap. Adding r on each axis gives the
    // half size: (0.5, 1, 0.5) for an unrotated default capsule at scale 1.
    const Vector3 a = transform()->rotation() * local * (h * 0.5f - r);
    const Vector3 ext{std::abs(a.x) + r, std::abs(a.y) + r, std::abs(a.z) + r};
    return Bounds(transform()->TransformPoint(center), ext * 2.0f);
}

}  // namespace eng
