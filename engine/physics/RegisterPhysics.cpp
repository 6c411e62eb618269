/*
 * Registers the physics component types by name, and the collision world's factory as a backend
 * that Application::StartBackends calls when a run begins.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void RegisterPhysics(Registry& registry) {
    registry.Component<BoxCollider>("BoxCollider");
    registry.Component<CapsuleCollider>("CapsuleCollider");
    registry.Component<CharacterController>("CharacterController");
    registry.Component<MeshCollider>("MeshCollider");
    registry.Component<Rigidbody>("Rigidbody");
    registry.Component<SphereCollider>("SphereCollider");
    // Passes the function, not a world: nothing is built until the factory is called.
    registry.Backend("physics", &PhysicsWorld::CreateBackend);
}

}  // namespace eng
