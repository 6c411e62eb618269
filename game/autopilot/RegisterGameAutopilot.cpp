/*
 * Registers the two autopilot components under the names by which the registry knows them.
 */
#include "game/autopilot/RegisterGameAutopilot.h"

#include "engine/core/Registry.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/MenuPilot.h"

void RegisterGameAutopilot(eng::Registry& registry) {
    registry.Component<Autopilot>("Autopilot");
    registry.Component<MenuPilot>("MenuPilot");
}
