// AdsManager: the AdMob network. Its SDK raises events on a worker thread; every
// handler only queues its effect for the main thread.
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdMobAdLoader.h"
#include "engine/sdk/AdMobBannerView.h"
#include "engine/sdk/AdMobInterstitialAd.h"
#include "engine/sdk/AdMobRewardedAd.h"
#include "engine/sdk/AdMobSdk.h"
#include "framework/ads/AdsManager.h"

namespace {
eng::AdMobAdRequest PlainRequest() { return eng::AdMobAdRequest::Builder().Build(); }
}  // namespace

// Builds one display object per ad format and points its callbacks back at this manager. The
// objects must exist before the load calls at the end, because each loader returns silently while
// its object is null. Interstitial and rewarded objects are not listed here: their Loaded handlers
// list them, their Show methods take them off, and a close or a failure leads to another load,
// which starts the cycle again.
void AdsManager::Admob_Init() {
    eng::AdMobSdk::Initialize(ADMOB_APP_ID);

    ADMOB_INTER_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkInter[AdsNetwork::ADMOB], ADMOB_ZONE_INTER, 0,
                                                      false, 0, 0);
    ADMOB_INTER_OBJ->OnCheckLoaded = [this] { return Admob_IsReadyInter(); };
    ADMOB_INTER_OBJ->ShowAds = [this] { Admob_ShowInter(); };

    ADMOB_REWARD_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkReward[AdsNetwork::ADMOB], ADMOB_ZONE_REWARD,
                                                       0, false, 0, 0);
    ADMOB_REWARD_OBJ->OnCheckLoaded = [this] { return Admob_IsReadyReward(); };
    ADMOB_REWARD_OBJ->ShowAds = [this] { Admob_ShowReward(); };

    ADMOB_BANNER_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkBanner[AdsNetwork::ADMOB], ADMOB_ZONE_BANNER,
                                                       0, true, 0, 0);
    // A banner is requested only when it is shown, by Admob_ShowBanner, so there is nothing to
    // wait for. This is also why the object can be listed below before anything has loaded.
    ADMOB_BANNER_OBJ->OnCheckLoaded = [] { return true; };
    ADMOB_BANNER_OBJ->ShowAds = [this] { Admob_ShowBanner(); };
    ADMOB_BANNER_OBJ->HideAds = [this] { Admob_HideBanner(); };

    ADMOB_NATIVE_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkNative[AdsNetwork::ADMOB], ADMOB_ZONE_NATIVE,
                                                       0, false, 0, 0);
    // Native ads get no OnCheckLoaded; Admob_IsReadyNative reads the isLoaded flag that the native
    // handlers maintain.
    ADMOB_NATIVE_OBJ->ShowAds = [this] { Admob_ShowNativeAds(); };

    AddAdsDisplayObj(AdsType::BANNER, ADMOB_BANNER_OBJ);
    Admob_LoadInter();
    Admob_LoadReward();
    Admob_LoadNativeAd();
}

// The null check covers the time before the first load has created an ad.
bool AdsManager::Admob_IsReadyInter() const { return Admob_interAds && Admob_interAds->IsLoaded(); }
bool AdsManager::Admob_IsReadyReward() const { return Admob_rewardAds && Admob_rewardAds->IsLoaded(); }
bool AdsManager::Admob_IsReadyNative() const { return ADMOB_NATIVE_OBJ && ADMOB_NATIVE_OBJ->isLoaded; }

// ---- Interstitial ----

void AdsManager::Admob_LoadInter() {
    // One request at a time: a second call during a load would destroy the ad still being fetched.
    // Handlers must therefore clear this flag before they call Admob_LoadInter, or the call does
    // nothing.
    if (Admob_isLoadingInterAds || !ADMOB_INTER_OBJ) return;
    // An AdMob interstitial can be shown once, so each load creates a new object and releases the
    // old one first.
    if (Admob_interAds) Admob_interAds->Destroy();
    Admob_interAds = eng::AdMobInterstitialAd::Create(ADMOB_INTER_OBJ->adsPlacement.placement);
    auto self = Self();
    auto& ad = *Admob_interAds;
    ad.OnAdLoaded += [self] { Queue(self, [](AdsManager& m) { m.Admob_HandleOnIntersialAdLoaded(); }); };
    // The message is captured by value because the queued handler runs after the event has
    // returned.
    ad.OnAdFailedToLoad += [self](std::string msg) {
        Queue(self, [msg](AdsManager& m) { m.Admob_HandleOnIntersialAdFailedToLoad(msg); });
    };
    ad.OnAdOpening += [self] { Queue(self, [](AdsManager& m) { m.Admob_HandleOnIntersialAdOpened(); }); };
    ad.OnAdClosed += [self] { Queue(self, [](AdsManager& m) { m.Admob_HandleOnIntersialAdClosed(); }); };
    ad.OnAdFailedToShow += [self](std::string msg) {
        Queue(self, [msg](AdsManager& m) { m.Admob_HandleOnIntersialAdFailedToShow(msg); });
    };
    ad.OnAdLeavingApplication += [self] {
        Queue(self, [](AdsManager& m) { m.Admob_HandleOnIntersialAdLeavingApplication(); });
    };
    ad.LoadAd(PlainRequest());
    // Setting the flag after LoadAd is still in time: the handlers that clear it wait in the main
    // thread's queue, even if the SDK answers at once.
    Admob_isLoadingInterAds = true;
    if (eng::Application::isDevelopmentBuild())
        Queue(self, [](AdsManager& m) { m.Admob_HandleOnIntersialAdLoaded(); });
}

// Needs an existing ad, since Admob_interAds is used without a null check; Admob_IsReadyInter
// should hold before the call.
void AdsManager::Admob_ShowInter() {
    ADMOB_INTER_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    // Delisted before the show so that the spent ad cannot be picked again. The next Loaded event
    // puts the object back.
    RemoveAdsDisplayObj(AdsType::INTER, ADMOB_INTER_OBJ);
    Admob_interAds->Show();
    if (eng::Application::isDevelopmentBuild())
        Queue(Self(), [](AdsManager& m) { m.Admob_HandleOnIntersialAdClosed(); });
}

void AdsManager::Admob_HandleOnIntersialAdLoaded() {
    Admob_isLoadingInterAds = false;
    ADMOB_INTER_OBJ->isLoaded = true;
    AddAdsDisplayObj(AdsType::INTER, ADMOB_INTER_OBJ);
}

void AdsManager::Admob_HandleOnIntersialAdFailedToLoad(const std::string& message) {
    eng::Debug::Log("AdMob: interstitial failed to load: " + message);
    Admob_isLoadingInterAds = false;
    // The one-second wait keeps a lasting failure, such as a lost connection, from becoming a
    // tight loop of requests.
    StartCoroutine(Admob_RetryLoadIntersial(1.0f));
}

void AdsManager::Admob_HandleOnIntersialAdOpened() {
    PauseForFullScreenAd();
    Admob_isLoadingInterAds = false;
    ADMOB_INTER_OBJ->isLoaded = false;
}

void AdsManager::Admob_HandleOnIntersialAdClosed() {
    Admob_isLoadingInterAds = false;
    // An interstitial has no reward to earn, so closing it counts as success.
    ShowVideoAdsDoneCallback(true, AdError::NONE);
    // Must come before the load, which reads adsPlacement.placement when it creates the ad. The
    // argument is true after an attempt to show and false in the retry after a failed load.
    ADMOB_INTER_OBJ->NextPlacement(true);
    Admob_LoadInter();
}

void AdsManager::Admob_HandleOnIntersialAdFailedToShow(const std::string& message) {
    eng::Debug::Log("AdMob: interstitial failed to show: " + message);
    Admob_isLoadingInterAds = false;
    ADMOB_INTER_OBJ->isLoaded = false;
    // End the pending request and get the next ad, or AdMob would leave the list for good.
    ShowVideoAdsDoneCallback(false, AdError::SHOW_FAIL);
    ADMOB_INTER_OBJ->NextPlacement(true);
    Admob_LoadInter();
}

void AdsManager::Admob_HandleOnIntersialAdLeavingApplication() { Admob_isLoadingInterAds = false; }

eng::Routine AdsManager::Admob_RetryLoadIntersial(float waitTime) {
    co_await eng::WaitForSeconds{waitTime};
    ADMOB_INTER_OBJ->NextPlacement(false);
    Admob_LoadInter();
}

// ---- Rewarded ----

void AdsManager::Admob_LoadReward() {
    // Same guard as for interstitials but with its own flag, so both formats can load side by
    // side.
    if (Admob_isLoadingRewardAds || !ADMOB_REWARD_OBJ) return;
    if (Admob_rewardAds) Admob_rewardAds->Destroy();
    Admob_rewardAds = eng::AdMobRewardedAd::Create(ADMOB_REWARD_OBJ->adsPlacement.placement);
    auto self = Self();
    auto& ad = *Admob_rewardAds;
    ad.OnAdClosed += [self] { Queue(self, [](AdsManager& m) { m.Admob_HandleRewardBasedVideoClosed(); }); };
    ad.OnAdFailedToLoad += [self](std::string msg) {
        Queue(self, [msg](AdsManager& m) { m.Admob_HandleRewardBasedVideoFailedToLoad(msg); });
    };
    ad.OnAdFailedToShow += [self](std::string msg) {
        Queue(self, [msg](AdsManager& m) { m.Admob_HandleRewardBasedVideoFailedToShow(msg); });
    };
    ad.OnAdLoaded += [self] { Queue(self, [](AdsManager& m) { m.Admob_HandleRewardBasedVideoLoaded(); }); };
    ad.OnAdOpening += [self] { Queue(self, [](AdsManager& m) { m.Admob_HandleRewardBasedVideoStarted(); }); };
    ad.OnUserEarnedReward += [self](eng::AdMobReward) {
        Queue(self, [](AdsManager& m) { m.Admob_HandleRewardBasedVideoRewarded(); });
    };
    ad.LoadAd(PlainRequest());
    Admob_isLoadingRewardAds = true;
    if (eng::Application::isDevelopmentBuild())
        Queue(self, [](AdsManager& m) { m.Admob_HandleRewardBasedVideoLoaded(); });
}

void AdsManager::Admob_ShowReward() {
    ADMOB_REWARD_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    RemoveAdsDisplayObj(AdsType::REWARDED, ADMOB_REWARD_OBJ);
    Admob_rewardAds->Show();
    if (eng::Application::isDevelopmentBuild()) {
        // The reward is queued before the close because the Closed handler reads
        // isFinishedRewardVideo, which the Rewarded handler sets.
        Queue(Self(), [](AdsManager& m) { m.Admob_HandleRewardBasedVideoRewarded(); });
        Queue(Self(), [](AdsManager& m) { m.Admob_HandleRewardBasedVideoClosed(); });
    }
}

void AdsManager::Admob_HandleRewardBasedVideoLoaded() {
    Admob_isLoadingRewardAds = false;
    ADMOB_REWARD_OBJ->isLoaded = true;
    AddAdsDisplayObj(AdsType::REWARDED, ADMOB_REWARD_OBJ);
}

void AdsManager::Admob_HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    eng::Debug::Log("AdMob: rewarded failed to load: " + message);
    // The coroutine may start before the flag is cleared, as it waits one second before
    // Admob_LoadReward checks the flag.
    StartCoroutine(Admob_RetryLoadRewardVideos(1.0f));
    Admob_isLoadingRewardAds = false;
    ADMOB_REWARD_OBJ->isLoaded = false;
}

void AdsManager::Admob_HandleRewardBasedVideoStarted() {
    PauseForFullScreenAd();
    Admob_isLoadingRewardAds = false;
    ADMOB_REWARD_OBJ->isLoaded = false;
}

// Only records that the reward was earned; the caller hears of it when the video closes.
void AdsManager::Admob_HandleRewardBasedVideoRewarded() {
    isFinishedRewardVideo = true;
    Admob_isLoadingRewardAds = false;
}

void AdsManager::Admob_HandleRewardBasedVideoClosed() {
    // The flag is passed by value, so the result is fixed at this moment. If the Rewarded handler
    // ran first, the caller gets true.
    StartCoroutine(Admob_GiveReward(isFinishedRewardVideo, AdError::NONE));
    ADMOB_REWARD_OBJ->NextPlacement(true);
    Admob_LoadReward();
}

void AdsManager::Admob_HandleRewardBasedVideoFailedToShow(const std::string& message) {
    eng::Debug::Log("AdMob: rewarded failed to show: " + message);
    // Passes false whatever isFinishedRewardVideo holds: a video that never appeared earns
    // nothing.
    StartCoroutine(Admob_GiveReward(false, AdError::SHOW_FAIL));
    // Has to be cleared before Admob_LoadReward below, which would otherwise stop at its guard.
    Admob_isLoadingRewardAds = false;
    ADMOB_REWARD_OBJ->isLoaded = false;
    // Request the next ad, or AdMob would leave the rewarded list for good.
    ADMOB_REWARD_OBJ->NextPlacement(true);
    Admob_LoadReward();
}

eng::Routine AdsManager::Admob_RetryLoadRewardVideos(float waitTime) {
    co_await eng::WaitForSeconds{waitTime};
    ADMOB_REWARD_OBJ->NextPlacement(false);
    Admob_LoadReward();
}

// Delivers the result at the end of the frame instead of inside the handler. By then the handler
// has already moved to the next placement and called Admob_LoadReward, so the caller's callback
// runs after both.
eng::Routine AdsManager::Admob_GiveReward(bool isSuccess, AdError error) {
    co_await eng::WaitForEndOfFrame{};
    ShowVideoAdsDoneCallback(isSuccess, error);
}
