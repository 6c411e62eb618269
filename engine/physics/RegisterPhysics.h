#pragma once

namespace eng {
class Registry;

// The colliders, the character controller and the physics world's backend.
void RegisterPhysics(Registry& registry);

}  // namespace eng
