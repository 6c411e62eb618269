#pragma once
#include <functional>
#include <string>

namespace eng {

// Stand-in for the AdMob SDK's entry point. The ad objects (AdMobInterstitialAd,
// AdMobRewardedAd, AdMobBannerView, AdMobAdLoader) raise their events on a worker thread.
class AdMobSdk {
public:
    // `onInitialized` runs on the worker thread once the SDK is ready.
    static void Initialize(const std::string& appId, std::function<void()> onInitialized = {});
    static bool IsInitialized();
    static std::string AppId();
    static void Reset();
};

}  // namespace eng
