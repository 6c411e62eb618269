/*
 * Gathers the engine's set-up into one call: each library adds itself to the caller's registry
 * through its own function, platform first and SDK last. Moving a line moves that library's place
 * in the start order.
 */
#include "engine/RegisterEngine.h"

#include "engine/anim/RegisterAnim.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/input/RegisterInput.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/platform/RegisterPlatform.h"
#include "engine/render/RegisterRender.h"
#include "engine/sdk/RegisterSdk.h"
#include "engine/ui/RegisterUI.h"

namespace eng {

void RegisterEngine(Registry& registry) {
    RegisterPlatform(registry);
    RegisterInput(registry);
    RegisterPhysics(registry);
    RegisterAnim(registry);
    RegisterRender(registry);
    RegisterUI(registry);
    RegisterAudio(registry);
    RegisterSdk(registry);
}

}  // namespace eng
