// AdsManager: the AppLovin network. Its SDK raises every event on the main thread.
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "framework/ads/AdsManager.h"

using eng::AppLovinSdk;

// Creates the display objects and then starts the SDK. The first loads and the creation of the
// banner wait for the initialized event, because the SDK must be up before it takes ad calls. No
// object gets an OnCheckLoaded here; for full-screen ads the load, display and dismiss handlers
// keep isLoaded current instead.
void AdsManager::Applovin_Init() {
    APPLOVIN_INTER_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkInter[AdsNetwork::APPLOVIN],
                                                         APPLOVIN_ZONE_INTER, 0, false, 0, 0);
    APPLOVIN_INTER_OBJ->ShowAds = [this] { Applovin_ShowInter(); };
    APPLOVIN_REWARD_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkReward[AdsNetwork::APPLOVIN],
                                                          APPLOVIN_ZONE_REWARD, 0, false, 0, 0);
    APPLOVIN_REWARD_OBJ->ShowAds = [this] { Applovin_ShowReward(); };
    APPLOVIN_BANNER_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkBanner[AdsNetwork::APPLOVIN],
                                                          APPLOVIN_ZONE_BANNER, 0, true, 0, 0);
    APPLOVIN_BANNER_OBJ->ShowAds = [this] { Applovin_ShowBanner(); };
    APPLOVIN_BANNER_OBJ->HideAds = [this] { Applovin_HideBanner(); };
    AddAdsDisplayObj(AdsType::BANNER, APPLOVIN_BANNER_OBJ);

    // Removing first means that a repeated call leaves one listener, not two, which would run the
    // three setup methods twice. The this pointer serves as the key for both calls.
    AppLovinSdk::OnSdkInitializedEvent.Remove(this);
    AppLovinSdk::OnSdkInitializedEvent.Add(this, [this] {
        Applovin_InitializeInterstitialAds();
        Applovin_InitializeRewardedAds();
        Applovin_InitializeBannerAds();
    });
    // The key and the listener are in place before InitializeSdk, so the initialized event cannot
    // slip by unheard.
    AppLovinSdk::SetSdkKey(APPLOVIN_SDK_KEY);
    AppLovinSdk::InitializeSdk();
}

// Attaches the handlers before the first load so that its result is not missed. The lambdas call
// the handlers directly, without Queue, as they are already on the main thread.
void AdsManager::Applovin_InitializeInterstitialAds() {
    AppLovinSdk::OnInterstitialLoadedEvent.Add(this, [this](std::string u) { Applovin_OnInterstitialLoadedEvent(u); });
    AppLovinSdk::OnInterstitialLoadFailedEvent.Add(
        this, [this](std::string u, int code) { Applovin_OnInterstitialFailedEvent(u, code); });
    AppLovinSdk::OnInterstitialAdFailedToDisplayEvent.Add(
        this, [this](std::string u, int code) { Applovin_InterstitialFailedToDisplayEvent(u, code); });
    AppLovinSdk::OnInterstitialDisplayedEvent.Add(this,
                                                  [this](std::string u) { Applovin_OnInterstitialDisplayedEvent(u); });
    AppLovinSdk::OnInterstitialHiddenEvent.Add(this, [this](std::string u) { Applovin_OnInterstitialDismissedEvent(u); });
    Applovin_LoadInterstitial();
}

// Rewarded counterpart of the interstitial setup, with two more events: the click, which is only
// logged, and the reward, which decides the result reported on dismissal.
void AdsManager::Applovin_InitializeRewardedAds() {
    AppLovinSdk::OnRewardedAdLoadedEvent.Add(this, [this](std::string u) { Applovin_OnRewardedAdLoadedEvent(u); });
    AppLovinSdk::OnRewardedAdLoadFailedEvent.Add(
        this, [this](std::string u, int code) { Applovin_OnRewardedAdFailedEvent(u, code); });
    AppLovinSdk::OnRewardedAdFailedToDisplayEvent.Add(
        this, [this](std::string u, int code) { Applovin_OnRewardedAdFailedToDisplayEvent(u, code); });
    AppLovinSdk::OnRewardedAdDisplayedEvent.Add(this, [this](std::string u) { Applovin_OnRewardedAdDisplayedEvent(u); });
    AppLovinSdk::OnRewardedAdClickedEvent.Add(this, [this](std::string u) { Applovin_OnRewardedAdClickedEvent(u); });
    AppLovinSdk::OnRewardedAdReceivedRewardEvent.Add(this, [this](std::string u, AppLovinSdk::Reward r) {
        Applovin_OnRewardedAdReceivedRewardEvent(u, r);
    });
    AppLovinSdk::OnRewardedAdHiddenEvent.Add(this, [this](std::string u) { Applovin_OnRewardedAdDismissedEvent(u); });
    Applovin_LoadRewardedAd();
}

void AdsManager::Applovin_InitializeBannerAds() {
    // The position is looked up by the pair of network and AD_BANNER_POSITION and cast straight to
    // the SDK's enum, so the stored numbers must match the values of BannerPosition.
    const auto pos = static_cast<AppLovinSdk::BannerPosition>(
        m_ActiveAdsBannerPosition[{AdsNetwork::APPLOVIN, AD_BANNER_POSITION}]);
    AppLovinSdk::CreateBanner(APPLOVIN_BANNER_OBJ->adsPlacement.placement, pos);
    // Comes after CreateBanner because it addresses the banner by its placement.
    AppLovinSdk::SetBannerBackgroundColor(APPLOVIN_BANNER_OBJ->adsPlacement.placement, eng::Color::black());
}

void AdsManager::Applovin_LoadInterstitial() {
    if (!APPLOVIN_INTER_OBJ) return;
    // Lowered before the request, so the object does not count as loaded while a new ad is on its
    // way.
    APPLOVIN_INTER_OBJ->isLoaded = false;
    // Development builds make no request: the object is marked and listed at once, doing the work
    // of the Loaded handler, which would get no event here.
    if (eng::Application::isDevelopmentBuild()) {
        APPLOVIN_INTER_OBJ->isLoaded = true;
        AddAdsDisplayObj(AdsType::INTER, APPLOVIN_INTER_OBJ);
        return;
    }
    AppLovinSdk::LoadInterstitial(APPLOVIN_INTER_OBJ->adsPlacement.placement);
}

// Works like Applovin_LoadInterstitial, for the rewarded object and list. It starts from whatever
// placement is current, so a caller that wants another one must call NextPlacement first.
void AdsManager::Applovin_LoadRewardedAd() {
    if (!APPLOVIN_REWARD_OBJ) return;
    APPLOVIN_REWARD_OBJ->isLoaded = false;
    if (eng::Application::isDevelopmentBuild()) {
        APPLOVIN_REWARD_OBJ->isLoaded = true;
        AddAdsDisplayObj(AdsType::REWARDED, APPLOVIN_REWARD_OBJ);
        return;
    }
    AppLovinSdk::LoadRewardedAd(APPLOVIN_REWARD_OBJ->adsPlacement.placement);
}

bool AdsManager::Applovin_IsReadyInter() const { return APPLOVIN_INTER_OBJ && APPLOVIN_INTER_OBJ->IsLoaded(); }
bool AdsManager::Applovin_IsReadyReward() const { return APPLOVIN_REWARD_OBJ && APPLOVIN_REWARD_OBJ->IsLoaded(); }

// The object leaves the list before the SDK call, so it cannot be chosen again while its ad is
// showing. It returns through the Loaded handler, or directly from Applovin_LoadInterstitial in a
// development build.
void AdsManager::Applovin_ShowInter() {
    APPLOVIN_INTER_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    RemoveAdsDisplayObj(AdsType::INTER, APPLOVIN_INTER_OBJ);
    AppLovinSdk::ShowInterstitial(APPLOVIN_INTER_OBJ->adsPlacement.placement);
}

void AdsManager::Applovin_ShowReward() {
    APPLOVIN_REWARD_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    RemoveAdsDisplayObj(AdsType::REWARDED, APPLOVIN_REWARD_OBJ);
    AppLovinSdk::ShowRewardedAd(APPLOVIN_REWARD_OBJ->adsPlacement.placement);
}

void AdsManager::Applovin_ShowBanner() {
    APPLOVIN_BANNER_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    // Taking the object out and adding it again makes the list weigh it anew, now with the updated
    // lastShown.
    RemoveAdsDisplayObj(AdsType::BANNER, APPLOVIN_BANNER_OBJ);
    AddAdsDisplayObj(AdsType::BANNER, APPLOVIN_BANNER_OBJ);
    // Moves on before showing, so the stored placement is the one handed to ShowBanner, and
    // Applovin_HideBanner can use it later.
    APPLOVIN_BANNER_OBJ->NextPlacement(true);
    AppLovinSdk::ShowBanner(APPLOVIN_BANNER_OBJ->adsPlacement.placement);
}

void AdsManager::Applovin_HideBanner() { AppLovinSdk::HideBanner(APPLOVIN_BANNER_OBJ->adsPlacement.placement); }

// ---- Interstitial events ----

void AdsManager::Applovin_OnInterstitialLoadedEvent(const std::string&) {
    // The flag is set before listing, so the object is ready from the moment it can be selected.
    APPLOVIN_INTER_OBJ->isLoaded = true;
    AddAdsDisplayObj(AdsType::INTER, APPLOVIN_INTER_OBJ);
}

void AdsManager::Applovin_OnInterstitialFailedEvent(const std::string& adUnit, int errorCode) {
    eng::Debug::Log("AppLovin: interstitial " + adUnit + " failed to load, code " + std::to_string(errorCode));
    APPLOVIN_INTER_OBJ->isLoaded = false;
    APPLOVIN_INTER_OBJ->NextPlacement(false);
    // The delayed call names its method in a string. The compiler does not check it, so renaming
    // Applovin_LoadInterstitial means changing this text too.
    executer_->DelayExecute(3.0f, "Applovin_LoadInterstitial");
}

void AdsManager::Applovin_InterstitialFailedToDisplayEvent(const std::string& adUnit, int errorCode) {
    eng::Debug::Log("AppLovin: interstitial " + adUnit + " failed to display, code " + std::to_string(errorCode));
    APPLOVIN_INTER_OBJ->isLoaded = false;
    // The pending request ends here; nothing else would ever complete it.
    ShowVideoAdsDoneCallback(false, AdError::SHOW_FAIL);
    // Loads again at the same placement; unlike a failed load or a dismissal, this path does not
    // call NextPlacement.
    Applovin_LoadInterstitial();
}

void AdsManager::Applovin_OnInterstitialDisplayedEvent(const std::string&) {
    // Saved before the pause so that dismissal can bring back the earlier value. A game running at
    // 0.5 returns to 0.5, not to 1. Both full-screen formats share this field.
    currentTimeScale = eng::Time::timeScale;
    PauseForFullScreenAd();
}

void AdsManager::Applovin_OnInterstitialDismissedEvent(const std::string&) {
    // Time and audio are restored before the callback, so the caller's code runs in a resumed
    // game.
    eng::Time::timeScale = currentTimeScale;
    SetAudioPause(false);
    ShowVideoAdsDoneCallback(true, AdError::NONE);
    APPLOVIN_INTER_OBJ->isLoaded = false;
    // Precedes the load, which requests whatever placement is current at that moment.
    APPLOVIN_INTER_OBJ->NextPlacement(true);
    Applovin_LoadInterstitial();
}

// ---- Rewarded events ----

void AdsManager::Applovin_OnRewardedAdLoadedEvent(const std::string&) {
    APPLOVIN_REWARD_OBJ->isLoaded = true;
    AddAdsDisplayObj(AdsType::REWARDED, APPLOVIN_REWARD_OBJ);
}

void AdsManager::Applovin_OnRewardedAdFailedEvent(const std::string& adUnit, int errorCode) {
    eng::Debug::Log("AppLovin: rewarded " + adUnit + " failed to load, code " + std::to_string(errorCode));
    APPLOVIN_REWARD_OBJ->isLoaded = false;
    APPLOVIN_REWARD_OBJ->NextPlacement(false);
    // Found by name as well, so the string must follow any rename of Applovin_LoadRewardedAd.
    executer_->DelayExecute(3.0f, "Applovin_LoadRewardedAd");
}

void AdsManager::Applovin_OnRewardedAdFailedToDisplayEvent(const std::string& adUnit, int errorCode) {
    eng::Debug::Log("AppLovin: rewarded " + adUnit + " failed to display, code " + std::to_string(errorCode));
    APPLOVIN_REWARD_OBJ->isLoaded = false;
    // Without this the request would stay pending and block every later one.
    ShowVideoAdsDoneCallback(false, AdError::SHOW_FAIL);
    Applovin_LoadRewardedAd();
}

void AdsManager::Applovin_OnRewardedAdDisplayedEvent(const std::string&) {
    // The ad is spent once it is on screen, so Applovin_IsReadyReward stops counting it from here
    // on.
    APPLOVIN_REWARD_OBJ->isLoaded = false;
    currentTimeScale = eng::Time::timeScale;
    PauseForFullScreenAd();
}

void AdsManager::Applovin_OnRewardedAdClickedEvent(const std::string& adUnit) {
    eng::Debug::Log("AppLovin: rewarded " + adUnit + " clicked");
}

// The amount and type of the reward are ignored; only the fact that it was earned is kept until
// dismissal.
void AdsManager::Applovin_OnRewardedAdReceivedRewardEvent(const std::string&, const AppLovinSdk::Reward&) {
    isFinishedRewardVideo = true;
}

void AdsManager::Applovin_OnRewardedAdDismissedEvent(const std::string&) {
    eng::Time::timeScale = currentTimeScale;
    SetAudioPause(false);
    // Reports true if the reward event came before the dismissal. The callback runs right here,
    // not at the end of the frame as for AdMob.
    ShowVideoAdsDoneCallback(isFinishedRewardVideo, AdError::NONE);
    APPLOVIN_REWARD_OBJ->isLoaded = false;
    APPLOVIN_REWARD_OBJ->NextPlacement(true);
    Applovin_LoadRewardedAd();
}
