#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class btCollisionWorld;
class btCollisionObject;

namespace eng {

class Collider;

// The collision world (Bullet's btCollisionWorld, no dynamics). Every fixed step it
// syncs moved colliders, runs collision detection, compares the touching pairs with
// the previous step and reports enter/exit to the components of both objects.
// Layers map to Bullet's group/mask filter: group = the layer's bit, mask = the layers
// it collides with; pairs of two static colliders are filtered out as well.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running world; created and added to the frame loop on first use.
    static PhysicsWorld& Get();
    // The running world, or null when none exists.
    static PhysicsWorld* Current();
    // The application's world, unless one runs already.
    static std::unique_ptr<Subsystem> CreateBackend();

    void FixedStep(float dt) override;
    void Shutdown() override;
    int Order() const override { return -100; }

    // Colliders join while enabled on an active object.
    void Add(Collider* c);
    void Remove(Collider* c);
    // Brings Bullet up to date with moved, resized or re-layered colliders.
    void SyncTransforms();
    // Re-applies the layer matrix to every collider.
    void RefilterAll();
    // Syncs one collider at once (after a character move).
    void SyncOne(Collider* c);

    btCollisionWorld* bulletWorld() const;
    size_t colliderCount() const;
    // Pairs touching as of the last step.
    size_t touchingPairCount() const;
    bool AreTouching(const Collider* a, const Collider* b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
