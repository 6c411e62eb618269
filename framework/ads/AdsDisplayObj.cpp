/*
 * Steps an ad through its network's placements and keeps a copy of the current one, so a change of
 * the index has to be followed by SetCurrent.
 */
#include "framework/ads/AdsDisplayObj.h"

AdsDisplayObj::AdsDisplayObj(std::shared_ptr<AdsNetworkObj> network, std::vector<AdsPlacementObj> placements,
                             int32_t startIdx, bool loaded, int32_t noShown, int32_t reloads)
    : adsNetworkObj(std::move(network)),
      adsPlacementList(std::move(placements)),
      placementIdx(startIdx),
      isLoaded(loaded),
      noShownCount(noShown),
      reloadCount(reloads) {
    SetCurrent();
}

void AdsDisplayObj::SetCurrent() {
    if (placementIdx >= 0 && placementIdx < static_cast<int32_t>(adsPlacementList.size()))
        adsPlacement = adsPlacementList[static_cast<size_t>(placementIdx)];
    else
        adsPlacement = AdsPlacementObj{"", 0};
}

AdsPlacementObj AdsDisplayObj::NextPlacement(bool hasShown) {
    const int32_t n = static_cast<int32_t>(adsPlacementList.size());
    // After a miss the index moves on; after a show it stays unless it is the last. With three
    // placements, index 1 becomes 2 on a miss and stays 1 on a show, while index 2 wraps to 0
    // either way.
    if (!hasShown)
        placementIdx = (n == 0 || placementIdx + 1 >= n) ? 0 : placementIdx + 1;
    else if (placementIdx >= n - 1)
        placementIdx = 0;
    SetCurrent();
    return adsPlacement;
}

void AdsDisplayObj::RecordForceChangeNetwork() {
    if (reloadCount > 0) ++noShownCount;
    reloadCount = 0;
}
