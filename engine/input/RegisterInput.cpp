#include "engine/input/RegisterInput.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace eng {

void RegisterInput(Registry& registry) {
    registry.Backend("input", &Input::CreateBackend);
    registry.Backend("script", &InputScript::CreateBackend);
}

}  // namespace eng
