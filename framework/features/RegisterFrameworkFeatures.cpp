/*
 * Registers TickTimer under the string that names it in the registry.
 */
#include "framework/features/RegisterFrameworkFeatures.h"

#include "engine/core/Registry.h"
#include "framework/features/TickTimer.h"

void RegisterFrameworkFeatures(eng::Registry& registry) {
    registry.Component<TickTimer>("TickTimer");
}
