/*
 * Ties each game flow component type to a string name in the engine's registry; a new component of
 * this group needs its own line here, with a name no other component uses.
 */
#include "game/flow/RegisterGameFlow.h"

#include "engine/core/Registry.h"
#include "game/flow/CheatBtn.h"
#include "game/flow/FirstMapLoader.h"
#include "game/flow/GameBroker.h"
#include "game/flow/MapInMainControl.h"
#include "game/flow/MapLoader.h"
#include "game/flow/MapTestLoader.h"

void RegisterGameFlow(eng::Registry& registry) {
    registry.Component<CheatBtn>("CheatBtn");
    registry.Component<FirstMapLoader>("FirstMapLoader");
    registry.Component<GameBroker>("GameBroker");
    registry.Component<MapInMainControl>("MapInMainControl");
    registry.Component<MapLoader>("MapLoader");
    registry.Component<MapTestLoader>("MapTestLoader");
}
