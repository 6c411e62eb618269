/*
 * Makes the four run and result screens known to the component registry, each under its class
 * name, so that they can be looked up by that name.
 */
#include "game/screens/RegisterGameScreens.h"

#include "engine/core/Registry.h"
#include "game/screens/EndBonusGameView.h"
#include "game/screens/EndGameView.h"
#include "game/screens/HUDControl.h"
#include "game/screens/InGameView.h"

void RegisterGameScreens(eng::Registry& registry) {
    registry.Component<EndBonusGameView>("EndBonusGameView");
    registry.Component<EndGameView>("EndGameView");
    registry.Component<HUDControl>("HUDControl");
    registry.Component<InGameView>("InGameView");
}
