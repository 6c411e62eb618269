/*
 * Starts the ads and reports done once that call returns.
 */
#include "game/boot/InitAds.h"

#include "framework/ads/AdsManager.h"

void InitAds::DoLoad(std::function<void()> onDone) {
    AdsManager::Ins()->InitAds();
    if (onDone) onDone();
}
