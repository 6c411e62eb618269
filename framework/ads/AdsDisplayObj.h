/*
 * Holds the load state, failure counts and show or hide hooks of an ad, so the manager can treat
 * the networks alike. Failed reloads raise reloadCount; leaving the network turns them into a
 * single mark in noShownCount, and a load or a display clears both.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ads/AdsNetworkObj.h"
#include "framework/ads/AdsPlacementObj.h"

namespace eng {
class AdMobUnifiedNativeAd;
}

// One network's ad of one kind, as the priority lists hold it.
class AdsDisplayObj {
public:
    AdsDisplayObj(std::shared_ptr<AdsNetworkObj> network, std::vector<AdsPlacementObj> placements, int32_t startIdx,
                  bool loaded, int32_t noShown, int32_t reloads);

    std::shared_ptr<AdsNetworkObj> adsNetworkObj;
    std::vector<AdsPlacementObj> adsPlacementList;
    int32_t placementIdx = 0;
    AdsPlacementObj adsPlacement;
    bool isLoaded = false;
    int32_t noShownCount = 0;
    int32_t reloadCount = 0;

    std::function<bool()> OnCheckLoaded;
    std::function<void()> ShowAds;
    std::function<void()> HideAds;
    // The pending native-ad request.
    std::function<void(bool, std::shared_ptr<eng::AdMobUnifiedNativeAd>)> ShowAdsCallback;

    // The stored flag is not enough: OnCheckLoaded, when set, must also agree at the moment of
    // asking.
    bool IsLoaded() const { return isLoaded && (!OnCheckLoaded || OnCheckLoaded()); }
    AdsPlacementObj NextPlacement(bool hasShown);

    void RecordReloadFailed() { ++reloadCount; }
    // True from the third failed reload since the last reset.
    bool IsHitMaxReload() const { return reloadCount > 2; }
    void RecordForceChangeNetwork();
    void RecordDisplayedSuccess() { noShownCount = reloadCount = 0; }
    void RecordLoaded() { noShownCount = reloadCount = 0; }
    // True from 999, the count at which GetAdsDisplayObj starts to skip a banner.
    bool IsHitMaxFailedRotation() const { return noShownCount > 998; }

private:
    void SetCurrent();
};
