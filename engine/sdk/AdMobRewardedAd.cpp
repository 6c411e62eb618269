/*
 * Loads and shows a rewarded ad through the shared ad-object base, and adds a callback that raises
 * the reward event with the fixed values "Reward" and 1.0.
 */
#include "engine/sdk/AdMobRewardedAd.h"

namespace eng {

std::shared_ptr<AdMobRewardedAd> AdMobRewardedAd::Create(const std::string& adUnitId) {
    return std::make_shared<AdMobRewardedAd>(adUnitId);
}

void AdMobRewardedAd::LoadAd(const AdMobAdRequest&) {
    if (IsDestroyed()) return;
    RequestAd(AdSimKind::Rewarded, OnAdLoaded, OnAdFailedToLoad);
}

void AdMobRewardedAd::Show() {
    if (IsDestroyed()) return;
    PresentAd(AdSimKind::Rewarded, true, OnAdOpening, OnAdClosed, &OnAdFailedToShow, OnAdLeavingApplication,
              [this] { OnUserEarnedReward.Invoke(AdMobReward{"Reward", 1.0}); });
}

}  // namespace eng
