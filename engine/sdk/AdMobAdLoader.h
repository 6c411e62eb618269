#pragma once
#include <memory>
#include <string>

#include "engine/sdk/AdMobAdObject.h"
#include "engine/sdk/AdMobAdRequest.h"
#include "engine/sdk/AdMobUnifiedNativeAd.h"

namespace eng {

// Loads AdMob native ads for one ad unit. Events arrive on the SDK's worker thread.
class AdMobAdLoader : public AdMobAdObject {
public:
    class Builder {
    public:
        explicit Builder(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
        Builder& ForUnifiedNativeAd() {
            unified_ = true;
            return *this;
        }
        std::shared_ptr<AdMobAdLoader> Build() const;

    private:
        std::string adUnitId_;
        bool unified_ = false;
    };

    AdMobAdLoader(std::string adUnitId, bool unified) : AdMobAdObject(std::move(adUnitId)), unified_(unified) {}

    // Each request answers once: a new native ad or a failure.
    void LoadAd(const AdMobAdRequest& request);

    AdMobEvent<std::shared_ptr<AdMobUnifiedNativeAd>> OnUnifiedNativeAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;
    AdMobEvent<> OnNativeAdClosed;

private:
    bool unified_;
};

}  // namespace eng
