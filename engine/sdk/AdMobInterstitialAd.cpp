/*
 * Passes loading and showing of an interstitial on to the shared ad-object base, together with the
 * events it is to raise; after destruction both calls return without raising anything.
 */
#include "engine/sdk/AdMobInterstitialAd.h"

namespace eng {

std::shared_ptr<AdMobInterstitialAd> AdMobInterstitialAd::Create(const std::string& adUnitId) {
    return std::make_shared<AdMobInterstitialAd>(adUnitId);
}

void AdMobInterstitialAd::LoadAd(const AdMobAdRequest&) {
    if (IsDestroyed()) return;
    RequestAd(AdSimKind::Interstitial, OnAdLoaded, OnAdFailedToLoad);
}

void AdMobInterstitialAd::Show() {
    if (IsDestroyed()) return;
    PresentAd(AdSimKind::Interstitial, false, OnAdOpening, OnAdClosed, &OnAdFailedToShow, OnAdLeavingApplication, {});
}

}  // namespace eng
