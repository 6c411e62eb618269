#pragma once
#include "engine/physics/Collider.h"

namespace eng {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags f) { return (static_cast<int>(set) & static_cast<int>(f)) != 0; }

// An upright capsule moved by code with collide-and-slide: it stops at solid colliders
// and slides along them, climbs steps up to stepOffset and slopes up to slopeLimit,
// and keeps skinWidth away from what it touches. It counts as a body, so it meets
// static colliders (triggers and solids) in the contact reports.
class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    // Moves by motion (world units), resolving collisions on the way. Sweeps are
    // continuous, so a fast move cannot pass through a thin wall.
    CollisionFlags Move(const Vector3& motion);

    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    Vector3 velocity() const { return velocity_; }

    Bounds bounds() const override;
    bool IsBody() const override { return true; }
    void Reflect(Fields& f) override;

    // Capsule centre, radius and full height in the world.
    Vector3 WorldCenter() const;
    void WorldSize(float& r, float& h) const;

protected:
    ShapeKey Key() const override;
    std::unique_ptr<btCollisionShape> BuildShape() const override;
    void WorldPose(Vector3& position, Quaternion& rotation) const override;

private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace eng
