/*
 * Passes one registry to the registration function of each game library in turn, so a single call
 * covers them all. A new library's components reach the registry this way only once its call is
 * added here.
 */
#include "game/RegisterGameComponents.h"

#include "game/autopilot/RegisterGameAutopilot.h"
#include "game/boot/RegisterGameBoot.h"
#include "game/camera/RegisterGameCamera.h"
#include "game/characters/RegisterGameCharacters.h"
#include "game/flow/RegisterGameFlow.h"
#include "game/map/RegisterGameMap.h"
#include "game/menu/RegisterGameMenu.h"
#include "game/screens/RegisterGameScreens.h"

void RegisterGameComponents(eng::Registry& registry) {
    RegisterGameCharacters(registry);
    RegisterGameCamera(registry);
    RegisterGameMap(registry);
    RegisterGameFlow(registry);
    RegisterGameScreens(registry);
    RegisterGameMenu(registry);
    RegisterGameBoot(registry);
    RegisterGameAutopilot(registry);
}
