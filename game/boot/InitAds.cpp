/*
 * Calls the ads manager and reports the step done as soon as that call returns.
 */
#include "game/boot/InitAds.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/ads/AdsManager.h"

REGISTER_COMPONENT(InitAds)

void InitAds::DoLoad(std::function<void()> onDone) {
    AdsManager::Ins()->InitAds();
    if (onDone) onDone();
}
