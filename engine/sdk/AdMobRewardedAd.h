#pragma once
#include <memory>
#include <string>

#include "engine/sdk/AdMobAdObject.h"
#include "engine/sdk/AdMobAdRequest.h"

namespace eng {

struct AdMobReward {
    std::string type;
    double amount = 0.0;
};

// An AdMob rewarded video for one ad unit. Events arrive on the SDK's worker thread.
class AdMobRewardedAd : public AdMobAdObject {
public:
    static std::shared_ptr<AdMobRewardedAd> Create(const std::string& adUnitId);
    explicit AdMobRewardedAd(std::string adUnitId) : AdMobAdObject(std::move(adUnitId)) {}

    void LoadAd(const AdMobAdRequest& request);
    void Show();

    AdMobEvent<> OnAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;
    AdMobEvent<std::string> OnAdFailedToShow;
    AdMobEvent<> OnAdOpening;
    AdMobEvent<> OnAdClosed;
    AdMobEvent<AdMobReward> OnUserEarnedReward;
    AdMobEvent<> OnAdLeavingApplication;
};

}  // namespace eng
