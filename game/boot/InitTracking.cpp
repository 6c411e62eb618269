/*
 * Reports the step done as soon as the tracking manager's call returns.
 */
#include "game/boot/InitTracking.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/services/TrackingManager.h"

REGISTER_COMPONENT(InitTracking)

void InitTracking::DoLoad(std::function<void()> onDone) {
    TrackingManager::Ins()->InitTracking();
    if (onDone) onDone();
}
