/*
 * Looks up a hit's transform through its collider, null without one.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace eng {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace eng
