/*
 * Starts tracking and reports done once that call returns.
 */
#include "game/boot/InitTracking.h"

#include "framework/services/TrackingManager.h"

void InitTracking::DoLoad(std::function<void()> onDone) {
    TrackingManager::Ins()->InitTracking();
    if (onDone) onDone();
}
