#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class Rigidbody;
class PhysicsWorld;

// A volume in the physics world. Enabled colliders on active objects take part in
// contacts and queries; disabled ones take part in nothing. Colliders without a
// Rigidbody or CharacterController above them are static: two static colliders never
// meet, even when code moves them (a moving hazard meets the character, not the ground).
class Collider : public Behaviour {
public:
    Vector3 center;
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    // World-space box around the volume.
    virtual Bounds bounds() const = 0;
    Rigidbody* attachedRigidbody() const;
    // Moves with a Rigidbody or is a character controller.
    virtual bool IsBody() const;

    void Reflect(Fields& f) override;

    // Physics-world side (engine use).
    btCollisionObject* bulletObject() const { return object_.get(); }
    // Brings the Bullet object up to date with the transform, layer and shape.
    enum class SyncResult { Unchanged, Moved, Refilter };
    SyncResult Sync();
    int syncedLayer() const { return syncedLayer_; }
    bool syncedBody() const { return syncedBody_; }
    static Collider* FromBullet(const btCollisionObject* o);

protected:
    // Shape parameters; a change rebuilds the shape.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey Key() const = 0;
    virtual std::unique_ptr<btCollisionShape> BuildShape() const = 0;
    // Where the shape sits in the world (collider centre, object rotation).
    virtual void WorldPose(Vector3& position, class Quaternion& rotation) const;
    // Scale of the object, absolute per axis (as of the last sync).
    Vector3 AbsScale() const;
    // The scale as it is now (for queries between syncs).
    Vector3 CurrentAbsScale() const;

    void OnEngineEnable() override;
    void OnEngineDisable() override;
    friend class PhysicsWorld;

private:
    void UpdatePose();

    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionShape> shape_;
    ShapeKey key_{};
    Vector3 scale_{1.0f, 1.0f, 1.0f};
    uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    bool syncedBody_ = false;
    bool hasShape_ = false;
    bool inWorld_ = false;
};

}  // namespace eng
