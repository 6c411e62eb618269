// AdsManager: banners and native ads.
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/sdk/AdMobAdLoader.h"
#include "engine/sdk/AdMobBannerView.h"
#include "engine/sdk/AdMobUnifiedNativeAd.h"
#include "framework/ads/AdsManager.h"

// Picks a banner from the weighted list and swaps it with the one on screen, and serves native ads
// through a callback. HideBanner normally leaves the old banner visible and only remembers it, so
// that the next ShowBanner can keep it or replace it. AdMob banners load on every show, and since
// loading takes time, each result is checked against m_currentBannerAds, which ShowBanner must set
// before it calls ShowAds. Native ads are loaded ahead, and each show hands over the held ad and
// requests the next.
void AdsManager::ShowBanner() {
    if (m_bIsShowingBannerAds) return;
    m_currentBannerAds = GetAdsDisplayObj(AdsType::BANNER);
    if (!m_currentBannerAds) {
        Track("sendTrackingAdsBannerNoFill");
        return;
    }
    if (m_previousBannerAds && m_previousBannerAds == m_currentBannerAds) {
        // Still on screen: only re-weigh it.
        RemoveAdsDisplayObj(AdsType::BANNER, m_currentBannerAds);
        AddAdsDisplayObj(AdsType::BANNER, m_currentBannerAds);
    } else if (m_previousBannerAds) {
        // The network changed: the old banner was left visible by HideBanner, so it has to go
        // before the new one appears.
        if (m_previousBannerAds->HideAds) m_previousBannerAds->HideAds();
        if (m_currentBannerAds->ShowAds) m_currentBannerAds->ShowAds();
    } else {
        if (m_currentBannerAds->ShowAds) m_currentBannerAds->ShowAds();
    }
    Track("sendTrackingAdsBanner");
    m_bIsShowingBannerAds = true;
}

// Without instant, nothing leaves the screen; the banner is just marked as previous for the next
// ShowBanner to decide on.
void AdsManager::HideBanner(bool instant) {
    if (m_currentBannerAds) {
        m_previousBannerAds = m_currentBannerAds;
        if (instant) {
            // Once really hidden it must not count as previous, or ShowBanner would take it as
            // still visible and skip ShowAds.
            m_previousBannerAds = nullptr;
            if (m_currentBannerAds->HideAds) m_currentBannerAds->HideAds();
        }
    }
    m_bIsShowingBannerAds = false;
}

// ---- AdMob banner ----

void AdsManager::Admob_ShowBanner() {
    ADMOB_BANNER_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    RemoveAdsDisplayObj(AdsType::BANNER, ADMOB_BANNER_OBJ);
    AddAdsDisplayObj(AdsType::BANNER, ADMOB_BANNER_OBJ);
    Admob_LoadBanner();
}

void AdsManager::Admob_LoadBanner() {
    // The flag stays set from the request until an event clears it, so repeated shows do not
    // destroy a view that is still loading.
    if (Admob_isLoadingBannerAds || !ADMOB_BANNER_OBJ) return;
    if (Admob_bannerAds) Admob_bannerAds->Destroy();
    const auto pos = static_cast<eng::AdMobBannerView::AdPosition>(
        m_ActiveAdsBannerPosition[{AdsNetwork::ADMOB, AD_BANNER_POSITION}]);
    Admob_bannerAds = eng::AdMobBannerView::Create(ADMOB_BANNER_OBJ->adsPlacement.placement,
                                                   eng::AdMobBannerView::AdSize::Banner, pos);
    auto self = Self();
    auto& view = *Admob_bannerAds;
    view.OnAdLoaded += [self] {
        Queue(self, [](AdsManager& m) {
            m.Admob_isLoadingBannerAds = false;
            // Hides the new banner if another network became current during the load.
            m.Admob_CheckShowBanner();
            m.ADMOB_BANNER_OBJ->RecordLoaded();
        });
    };
    view.OnAdFailedToLoad += [self](std::string msg) {
        Queue(self, [msg](AdsManager& m) {
            eng::Debug::Log("AdMob: banner failed to load: " + msg);
            m.Admob_isLoadingBannerAds = false;
            // The handle is kept so that Admob_CheckShowBanner can stop the retry.
            m.Admob_retryBannerRoutine = m.StartCoroutine(m.Admob_RetryLoadBanner(1.0f));
        });
    };
    auto flagOff = [self] { Queue(self, [](AdsManager& m) { m.Admob_isLoadingBannerAds = false; }); };
    view.OnAdOpening += flagOff;
    view.OnAdClosed += flagOff;
    view.OnAdLeavingApplication += flagOff;
    view.LoadAd(eng::AdMobAdRequest::Builder().Build());
    Admob_isLoadingBannerAds = true;
}

void AdsManager::Admob_HideBanner() {
    if (Admob_bannerAds) Admob_bannerAds->Hide();
}

// Tells whether AdMob is still the current banner. If not, it also hides the view and cancels a
// waiting retry, so it is more than a query. A null object returns false with no side effects.
bool AdsManager::Admob_CheckShowBanner() {
    if (ADMOB_BANNER_OBJ && ADMOB_BANNER_OBJ == m_currentBannerAds) return true;
    if (!ADMOB_BANNER_OBJ) return false;
    // Another network took over meanwhile.
    ADMOB_BANNER_OBJ->RecordForceChangeNetwork();
    if (ADMOB_BANNER_OBJ->HideAds) ADMOB_BANNER_OBJ->HideAds();
    StopCoroutine(Admob_retryBannerRoutine);
    Admob_retryBannerRoutine = {};
    return false;
}

eng::Routine AdsManager::Admob_RetryLoadBanner(float waitTime) {
    co_await eng::WaitForSeconds{waitTime};
    if (!Admob_CheckShowBanner()) co_return;
    // At the reload limit AdMob gives up: it raises m_bForceChangeBanner and ends without another
    // load. Below the limit it counts the failure and tries the next placement.
    if (ADMOB_BANNER_OBJ->IsHitMaxReload()) {
        ADMOB_BANNER_OBJ->NextPlacement(false);
        m_bForceChangeBanner = true;
        Admob_isLoadingBannerAds = false;
        ADMOB_BANNER_OBJ->RecordForceChangeNetwork();
        Admob_retryBannerRoutine = {};
        co_return;
    }
    ADMOB_BANNER_OBJ->RecordReloadFailed();
    ADMOB_BANNER_OBJ->NextPlacement(false);
    Admob_retryBannerRoutine = {};
    Admob_LoadBanner();
}

// ---- Native ads ----

void AdsManager::ShowNativeAds(NativeCallback cb) {
    if (isTestNative) {
        // Success can come with a null ad in test mode, so callers must check the pointer as well
        // as the flag.
        if (cb) cb(true, nullptr);
        Track("sendTrackingAdsNative");
        return;
    }
    DisplayPtr obj = GetAdsDisplayObj(AdsType::NATIVE);
    if (!obj) {
        if (cb) cb(false, nullptr);
        Track("sendTrackingAdsNativeNoFill");
        return;
    }
    obj->ShowAdsCallback = std::move(cb);
    if (obj->ShowAds) obj->ShowAds();
    Track("sendTrackingAdsNative");
}

void AdsManager::Admob_ShowNativeAds() {
    ADMOB_NATIVE_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    RemoveAdsDisplayObj(AdsType::NATIVE, ADMOB_NATIVE_OBJ);
    AddAdsDisplayObj(AdsType::NATIVE, ADMOB_NATIVE_OBJ);
    if (auto cb = std::move(ADMOB_NATIVE_OBJ->ShowAdsCallback)) {
        // Cleared before the call, so a callback set by a nested ShowNativeAds is not wiped
        // afterwards.
        ADMOB_NATIVE_OBJ->ShowAdsCallback = nullptr;
        cb(true, Admob_unifiedNativeAd);
    }
    // The held ad is used up; the object stays listed but is not ready until the next one arrives.
    ADMOB_NATIVE_OBJ->isLoaded = false;
    Admob_LoadNativeAd();
}

void AdsManager::Admob_LoadNativeAd() {
    if (!ADMOB_NATIVE_OBJ) return;
    if (Admob_adLoader) Admob_adLoader->Destroy();
    Admob_adLoader = eng::AdMobAdLoader::Builder(ADMOB_NATIVE_OBJ->adsPlacement.placement).ForUnifiedNativeAd().Build();
    auto self = Self();
    Admob_adLoader->OnUnifiedNativeAdLoaded += [self](NativeAdPtr ad) {
        Queue(self, [ad](AdsManager& m) { m.Admob_HandleNativeAdLoaded(ad); });
    };
    Admob_adLoader->OnAdFailedToLoad += [self](std::string msg) {
        Queue(self, [msg](AdsManager& m) { m.Admob_HandleNativeAdFailedToLoad(msg); });
    };
    Admob_adLoader->OnNativeAdClosed += [] {};
    Admob_adLoader->LoadAd(eng::AdMobAdRequest::Builder().Build());
}

void AdsManager::Admob_HandleNativeAdLoaded(NativeAdPtr ad) {
    if (!ad || ad->GetImageTextures().empty()) {
        // The panel cannot lay out an ad without a main image: drop it and get the next one.
        eng::Debug::Log("AdMob: native ad without a main image dropped");
        if (ad) ad->Destroy();
        // This replaces the loader that raised the event, which is possible because the handler
        // runs from the queue and not inside that event.
        Admob_LoadNativeAd();
        return;
    }
    Admob_unifiedNativeAd = std::move(ad);
    ADMOB_NATIVE_OBJ->isLoaded = true;
    // The show re-listed the object already; list it once, or every show would add an entry.
    if (IsListed(AdsType::NATIVE, ADMOB_NATIVE_OBJ)) RemoveAdsDisplayObj(AdsType::NATIVE, ADMOB_NATIVE_OBJ);
    AddAdsDisplayObj(AdsType::NATIVE, ADMOB_NATIVE_OBJ);
}

void AdsManager::Admob_HandleNativeAdFailedToLoad(const std::string& message) {
    eng::Debug::Log("AdMob: native ad failed to load: " + message);
    Admob_LoadNativeAd();
}
