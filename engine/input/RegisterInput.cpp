/*
 * Registers Input::CreateBackend with the registry under the name "input".
 */
#include "engine/input/RegisterInput.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"

namespace eng {

void RegisterInput(Registry& registry) {
    registry.Backend("input", &Input::CreateBackend);
}

}  // namespace eng
