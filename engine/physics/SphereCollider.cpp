/*
 * A sphere stays a sphere under uneven scale: the largest axis sets its radius, by one formula in
 * key, shape and bounds.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

void SphereCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("radius", radius);
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = CurrentAbsScale();
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; a negative radius counts as positive.
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Collider::ShapeKey SphereCollider::Key() const {
    const Vector3 s = AbsScale();
    return {std::abs(radius) * std::max({s.x, s.y, s.z}), center.x, center.y, center.z, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape() const {
    const Vector3 s = AbsScale();
    return std::make_unique<btSphereShape>(std::abs(radius) * std::max({s.x, s.y, s.z}));
}

Bounds SphereCollider::bounds() const {
    // The size is the full diameter, so a world radius of 1.5 gives 3 per axis.
    return Bounds(transform()->TransformPoint(center), Vector3::one() * (2.0f * WorldRadius()));
}

}  // namespace eng
