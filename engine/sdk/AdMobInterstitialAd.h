#pragma once
#include <memory>
#include <string>

#include "engine/sdk/AdMobAdObject.h"
#include "engine/sdk/AdMobAdRequest.h"

namespace eng {

// An AdMob interstitial for one ad unit. Events arrive on the SDK's worker thread.
class AdMobInterstitialAd : public AdMobAdObject {
public:
    static std::shared_ptr<AdMobInterstitialAd> Create(const std::string& adUnitId);
    explicit AdMobInterstitialAd(std::string adUnitId) : AdMobAdObject(std::move(adUnitId)) {}

    void LoadAd(const AdMobAdRequest& request);
    void Show();

    AdMobEvent<> OnAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;
    AdMobEvent<> OnAdOpening;
    AdMobEvent<> OnAdClosed;
    AdMobEvent<std::string> OnAdFailedToShow;
    AdMobEvent<> OnAdLeavingApplication;
};

}  // namespace eng
