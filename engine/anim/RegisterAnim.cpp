/*
 * Registers the Animator component under the name "Animator" in the given Registry.
 */
#include "engine/anim/RegisterAnim.h"

#include "engine/core/Registry.h"
#include "engine/anim/Animator.h"

namespace eng {

void RegisterAnim(Registry& registry) {
    registry.Component<Animator>("Animator");
}

}  // namespace eng
