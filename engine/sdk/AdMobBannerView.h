#pragma once
#include <memory>
#include <string>

#include "engine/sdk/AdMobAdObject.h"
#include "engine/sdk/AdMobAdRequest.h"

namespace eng {

// An AdMob banner view. It shows itself once its ad has loaded; events arrive on the
// SDK's worker thread.
class AdMobBannerView : public AdMobAdObject {
public:
    enum class AdSize { Banner, SmartBanner };
    enum class AdPosition { Top, Bottom };

    static std::shared_ptr<AdMobBannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
    AdMobBannerView(std::string adUnitId, AdSize size, AdPosition position);

    void LoadAd(const AdMobAdRequest& request);
    void Show();
    void Hide();
    void Destroy() override;
    bool IsShowing() const { return showing_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

    AdMobEvent<> OnAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;
    AdMobEvent<> OnAdOpening;
    AdMobEvent<> OnAdClosed;
    AdMobEvent<> OnAdLeavingApplication;

private:
    AdSize size_;
    AdPosition position_;
    int stripId_;
    bool hidden_ = false;   // main thread
    bool showing_ = false;  // main thread
};

}  // namespace eng
