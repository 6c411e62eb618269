/*
 * Ties each collider to one Bullet object and keeps that object in step with the component.
 * Enabling the collider adds it to the physics world, and disabling or destroying it takes it out.
 * Sync compares the transform version, shape key and layer with the last values seen, updates what
 * differs and reports the kind of change.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() : object_(std::make_unique<btCollisionObject>()) {
    // FromBullet casts this pointer back to Collider, so it must not be set to anything else.
    object_->setUserPointer(this);
    // Everything moves under code control; the world updates boxes of moved colliders itself.
    object_->setActivationState(ISLAND_SLEEPING);
}

Collider::~Collider() {
    // Current may return null, in which case there is no world to leave.
    if (inWorld_)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(this);
}

void Collider::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    f("isTrigger", isTrigger);
    f("center", center);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

bool Collider::IsBody() const { return attachedRigidbody() != nullptr; }

Collider* Collider::FromBullet(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

Vector3 Collider::AbsScale() const { return scale_; }

Vector3 Collider::CurrentAbsScale() const {
    const Vector3 s = transform()->lossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    position = transform()->TransformPoint(center);
    rotation = transform()->rotation();
}

void Collider::UpdatePose() {
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    object_->setWorldTransform(bt::Pose(p, q));
}

Collider::SyncResult Collider::Sync() {
    SyncResult result = SyncResult::Unchanged;
    const uint64_t v = transform()->version();
    const bool moved = v != syncedVersion_;
    if (moved) {
        syncedVersion_ = v;
        // Has to precede Key and BuildShape, which read the stored scale.
        scale_ = CurrentAbsScale();
    }
    const ShapeKey k = Key();
    if (!hasShape_ || k != key_) {
        auto shape = BuildShape();
        // The object switches to the new shape before the old one is freed, so it never points at
        // a dead shape.
        object_->setCollisionShape(shape.get());
        shape_ = std::move(shape);
        key_ = k;
        // The broadphase entry still has the old shape's box.
        result = hasShape_ ? SyncResult::Refilter : SyncResult::Moved;
        hasShape_ = true;
        UpdatePose();
    } else if (moved) {
        UpdatePose();
        result = SyncResult::Moved;
    }
    const int layer = gameObject()->layer;
    // syncedLayer_ starts at -1, so the first sync on a real layer returns Refilter, replacing the
    // Moved set above.
    if (layer != syncedLayer_) {
        syncedLayer_ = layer;
        result = SyncResult::Refilter;
    }
    return result;
}

void Collider::OnEngineEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnEngineDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(this);
}

}  // namespace eng
