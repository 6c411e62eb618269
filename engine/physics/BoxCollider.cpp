/*
 * Box-shaped collider whose size is multiplied by the absolute transform scale. Key gathers the
 * values that describe the scaled box, BuildShape makes the Bullet shape from half-extents, and
 * bounds works out the world-space box around it.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"

namespace eng {

void BoxCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("size", size);
}

Collider::ShapeKey BoxCollider::Key() const {
    const Vector3 s = AbsScale();
    return {size.x * s.x, size.y * s.y, size.z * s.z, center.x, center.y, center.z, 0, 0};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape() const {
    const Vector3 s = AbsScale();
    // Bullet takes half-extents, and abs keeps them non-negative for a negative size. The centre
    // offset isn't applied to the shape here.
    const Vector3 half{std::abs(size.x) * s.x * 0.5f, std::abs(size.y) * s.y * 0.5f, std::abs(size.z) * s.z * 0.5f};
    auto shape = std::make_unique<btBoxShape>(bt::ToBt(half));
    // The margin sits inside the box; keep it smaller than thin walls.
    shape->setMargin(std::min({0.04f, half.x, half.y, half.z}));
    return shape;
}

Bounds BoxCollider::bounds() const {
    const Vector3 s = CurrentAbsScale();
    const Vector3 half{std::abs(size.x) * s.x * 0.5f, std::abs(size.y) * s.y * 0.5f, std::abs(size.z) * s.z * 0.5f};
    const Quaternion q = transform()->rotation();
    const Vector3 ax = q * Vector3::right(), ay = q * Vector3::up(), az = q * Vector3::forward();
    // Each world axis sums the absolute reach of the three rotated half-sides: a unit cube turned
    // 45 degrees about z reaches 0.354 + 0.354 = 0.707 along x.
    const Vector3 ext{std::abs(ax.x) * half.x + std::abs(ay.x) * half.y + std::abs(az.x) * half.z,
                      std::abs(ax.y) * half.x + std::abs(ay.y) * half.y + std::abs(az.y) * half.z,
                      std::abs(ax.z) * half.x + std::abs(ay.z) * half.y + std::abs(az.z) * half.z};
    return Bounds(transform()->TransformPoint(center), ext * 2.0f);
}

}  // namespace eng
