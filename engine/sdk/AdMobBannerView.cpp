/*
 * Loads a simulated banner and keeps its strip on or off screen. LoadAd, Show and Hide meet in
 * three flags: loaded_, hidden_ for the caller's wish and showing_ for what the presenter was last
 * told.
 */
#include "engine/sdk/AdMobBannerView.h"

#include "engine/sdk/AdSimulator.h"

namespace eng {

std::shared_ptr<AdMobBannerView> AdMobBannerView::Create(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    return std::make_shared<AdMobBannerView>(adUnitId, size, position);
}

// The strip id is how the presenter matches a later HideBanner to this view's ShowBanner.
AdMobBannerView::AdMobBannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdMobAdObject(std::move(adUnitId)), size_(size), position_(position), stripId_(AdSimulator::NextBannerId()) {}

void AdMobBannerView::LoadAd(const AdMobAdRequest&) {
    if (IsDestroyed() || loading_) return;
    loading_ = true;
    const AdSimLoad r = AdSimulator::DrawLoad(AdSimNetwork::AdMob, AdSimKind::Banner);
    // The strip goes up on the main thread; the events follow on the worker thread.
    OnMain(r.latency, [this, r] {
        loading_ = false;
        loaded_ = r.filled;
        if (r.filled) {
            // A Hide during loading holds: the ad still counts as loaded, and a later Show puts it
            // up.
            if (!hidden_) Show();
            OnWorker(0.0, [this] { OnAdLoaded.Invoke(); });
        } else {
            const std::string why = r.message + " (code " + std::to_string(r.errorCode) + ")";
            OnWorker(0.0, [this, why] { OnAdFailedToLoad.Invoke(why); });
        }
    });
}

void AdMobBannerView::Show() {
    if (IsDestroyed()) return;
    // Recorded before the loaded check, so a Show that comes too early takes effect when the ad
    // arrives.
    hidden_ = false;
    if (!loaded_ || showing_) return;
    showing_ = true;
    AdSimulator::Presenter().ShowBanner({stripId_, "AdMob", AdUnitId(), position_ == AdPosition::Top});
}

void AdMobBannerView::Hide() {
    hidden_ = true;
    if (!showing_) return;
    showing_ = false;
    AdSimulator::Presenter().HideBanner(stripId_);
}

void AdMobBannerView::Destroy() {
    // The strip comes down first; once destroyed, Show and LoadAd do nothing.
    Hide();
    AdMobAdObject::Destroy();
}

}  // namespace eng
