/*
 * Chooses which network's ad to show and carries each full-screen request from call to callback.
 * Display objects sit in one map per ad kind, ordered by weight, and the first loaded one is used.
 * A shown request stores its callback and the time scale, and ShowVideoAdsDoneCallback later
 * restores time and audio and reports the result. Work passed to Queue waits until Update runs it,
 * while FixedUpdate carries out a requested banner change.
 */
#include "framework/ads/AdsManager.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdMobAdLoader.h"
#include "engine/sdk/AdMobBannerView.h"
#include "engine/sdk/AdMobInterstitialAd.h"
#include "engine/sdk/AdMobRewardedAd.h"
#include "engine/sdk/AdSimulatorSettings.h"

namespace {

// Makes a new object on each call. The interstitial and reward tables therefore hold separate
// objects, and a recent-use penalty in one kind does not touch the other.
std::shared_ptr<AdsNetworkObj> Net(AdsEnums::AdsNetwork n, int32_t value) {
    auto o = std::make_shared<AdsNetworkObj>();
    o->adsNetwork = n;
    o->value = value;
    return o;
}

}  // namespace

AdsManager::AdsManager() {
    using N = AdsNetwork;
    m_ActiveAdsNetwork = {{N::VENDORADS, true}, {N::ADMOB, true}, {N::IRONSRC, true}, {N::APPLOVIN, true}};
    // Lower values sort earlier in the lists, so with equal placement weights and no penalty
    // VENDORADS (1) is tried before ADMOB (2), then APPLOVIN (3) and IRONSRC (4).
    for (auto* table : {&m_ActiveAdsNetworkInter, &m_ActiveAdsNetworkReward})
        *table = {{N::VENDORADS, Net(N::VENDORADS, 1)},
                  {N::ADMOB, Net(N::ADMOB, 2)},
                  {N::APPLOVIN, Net(N::APPLOVIN, 3)},
                  {N::IRONSRC, Net(N::IRONSRC, 4)}};
    m_ActiveAdsNetworkBanner = {{N::ADMOB, Net(N::ADMOB, 1)}, {N::APPLOVIN, Net(N::APPLOVIN, 3)}};
    m_ActiveAdsNetworkNative = {{N::ADMOB, Net(N::ADMOB, 1)}};

    using P = AdsDisplayBannerPosition;
    m_ActiveAdsBannerPosition = {
        {{N::ADMOB, P::BOTTOM}, static_cast<int>(eng::AdMobBannerView::AdPosition::Bottom)},
        {{N::ADMOB, P::TOP}, static_cast<int>(eng::AdMobBannerView::AdPosition::Top)},
        {{N::APPLOVIN, P::BOTTOM}, static_cast<int>(eng::AppLovinSdk::BannerPosition::BottomCenter)},
        {{N::APPLOVIN, P::TOP}, static_cast<int>(eng::AppLovinSdk::BannerPosition::TopCenter)},
    };

    VENDORADS_ZONE_INTER = {{"video", 0}};
    VENDORADS_ZONE_REWARD = {{"rewardedVideo", 0}};
    ReadSettings();
    // Counts as the last show, so the wait before the first interstitial, AD_INTERSTITIAL_INIT
    // seconds, runs from construction.
    m_lastShowInter = eng::Clock::UtcNow();
}

AdsManager::~AdsManager() = default;

void AdsManager::ReadSettings() {
    // A failure is logged and does not stop construction. Fields assigned before the exception
    // keep their new values, the rest stay as they were.
    try {
        const auto& s = eng::AdSimulatorSettings::Current();
        APPLOVIN_SDK_KEY = s.appLovinSdkKey;
        ADMOB_APP_ID = s.admobAppId;
        VENDORADS_GAME_ID = s.vendoradsGameId;
        APPLOVIN_ZONE_INTER = {{s.appLovinInterUnit, 800}};
        APPLOVIN_ZONE_REWARD = {{s.appLovinRewardUnit, 800}};
        APPLOVIN_ZONE_BANNER = {{s.appLovinBannerUnit, 900}};
        ADMOB_ZONE_INTER = {{s.admobInterUnit, 0}};
        ADMOB_ZONE_REWARD = {{s.admobRewardUnit, 0}};
        ADMOB_ZONE_BANNER = {{s.admobBannerUnit, 0}};
        ADMOB_ZONE_NATIVE = {{s.admobNativeUnit, 0}};
    } catch (const std::exception& e) {
        eng::Debug::LogError(std::string("AdsManager: ad network settings not loaded: ") + e.what());
    }
}

void AdsManager::Awake() {
    // Keeps the manager, and with it loaded ads and pending callbacks, alive across scene changes.
    eng::Object::DontDestroyOnLoad(gameObject());
    executer_ = std::make_unique<LateExe::Executer>(this);
}

void AdsManager::RegisterMethods(eng::MethodTable& t) {
    SingletonMono<AdsManager>::RegisterMethods(t);
    t.Add("Applovin_LoadInterstitial", &AdsManager::Applovin_LoadInterstitial);
    t.Add("Applovin_LoadRewardedAd", &AdsManager::Applovin_LoadRewardedAd);
}

void AdsManager::OnDestroy() {
    // The SDK events are static and outlive this object, so its handlers must be removed before it
    // goes. The loops are split by event type, since the elements of one braced list must share a
    // type.
    eng::AppLovinSdk::OnSdkInitializedEvent.Remove(this);
    for (auto* a : {&eng::AppLovinSdk::OnInterstitialLoadedEvent, &eng::AppLovinSdk::OnInterstitialDisplayedEvent,
                    &eng::AppLovinSdk::OnInterstitialHiddenEvent, &eng::AppLovinSdk::OnRewardedAdLoadedEvent,
                    &eng::AppLovinSdk::OnRewardedAdDisplayedEvent, &eng::AppLovinSdk::OnRewardedAdClickedEvent,
                    &eng::AppLovinSdk::OnRewardedAdHiddenEvent})
        a->Remove(this);
    for (auto* a : {&eng::AppLovinSdk::OnInterstitialLoadFailedEvent,
                    &eng::AppLovinSdk::OnInterstitialAdFailedToDisplayEvent,
                    &eng::AppLovinSdk::OnRewardedAdLoadFailedEvent, &eng::AppLovinSdk::OnRewardedAdFailedToDisplayEvent})
        a->Remove(this);
    eng::AppLovinSdk::OnRewardedAdReceivedRewardEvent.Remove(this);
    for (auto* o : std::initializer_list<eng::AdMobAdObject*>{Admob_interAds.get(), Admob_rewardAds.get(),
                                                               Admob_bannerAds.get(), Admob_adLoader.get()})
        if (o) o->Destroy();
    SingletonMono<AdsManager>::OnDestroy();
}

void AdsManager::InitAds() {
    if (m_ActiveAdsNetwork[AdsNetwork::VENDORADS]) Vendorads_Init();
    if (m_ActiveAdsNetwork[AdsNetwork::APPLOVIN]) Applovin_Init();
    if (m_ActiveAdsNetwork[AdsNetwork::ADMOB]) Admob_Init();
}

// ---- Priority lists ----

std::map<int32_t, AdsManager::DisplayPtr>* AdsManager::ListOf(AdsType type) {
    // Reuses the const lookup. Casting the const away is valid because this overload is called on
    // a non-const manager, whose maps are not const.
    return const_cast<std::map<int32_t, DisplayPtr>*>(static_cast<const AdsManager*>(this)->ListOf(type));
}

const std::map<int32_t, AdsManager::DisplayPtr>* AdsManager::ListOf(AdsType type) const {
    switch (type) {
        case AdsType::BANNER: return &m_BannerAdsList;
        case AdsType::INTER: return &m_InterAdsList;
        case AdsType::REWARDED: return &m_RewardAdsList;
        case AdsType::NATIVE: return &m_NativeAdsList;
    }
    // Reached only by a value outside the enum's four kinds. GetAdsDisplayObj catches and logs
    // this; the add, remove and IsListed calls let it through.
    throw std::invalid_argument("unknown ad kind " + std::to_string(static_cast<int>(type)));
}

void AdsManager::AddAdsDisplayObj(AdsType type, const DisplayPtr& obj) {
    if (!obj || !obj->adsNetworkObj) {
        eng::Debug::LogError("AddAdsDisplayObj: no display object to list");
        return;
    }
    auto* list = ListOf(type);
    AdsNetworkObj& net = *obj->adsNetworkObj;
    const eng::DateTime restFrom = eng::Clock::UtcNow().AddSeconds(-AD_ROTATOR_TIMER_MINUTE * 60.0);
    // A network shown within the last AD_ROTATOR_TIMER_MINUTE minutes gains extra weight each time
    // it is listed, which moves it back in the order. Once rested it drops to 0 again. A network
    // never shown has the minimum date and gets no penalty.
    if (!(net.lastShown < restFrom))
        net.extraWeight += AD_EXTRA_WEIGHT_PER_SHOWN;
    else if (net.extraWeight > 0)
        net.extraWeight = 0;
    // For example, network value 2 with placement value 0 and no penalty gives key 2, behind a
    // network of value 1. If the key is taken, the object listed first keeps it and this one is
    // not added.
    const int32_t key = net.value + obj->adsPlacement.value + net.extraWeight;
    if (list->count(key)) return;
    list->emplace(key, obj);
}

void AdsManager::RemoveAdsDisplayObj(AdsType type, const DisplayPtr& obj) {
    auto* list = ListOf(type);
    // Searches by object and not by key, because extraWeight may have changed since the object was
    // listed and the key could no longer be recomputed.
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->second == obj) {
            list->erase(it);
            return;
        }
    eng::Debug::LogError("RemoveAdsDisplayObj: the display object is not listed");
}

bool AdsManager::IsListed(AdsType type, const DisplayPtr& obj) const {
    for (const auto& entry : *ListOf(type))
        if (entry.second == obj) return true;
    return false;
}

AdsManager::DisplayPtr AdsManager::GetAdsDisplayObj(AdsType type) const {
    try {
        // The map iterates in ascending key order, so the first object that passes is the loaded
        // one with the lowest weight.
        for (const auto& [key, obj] : *ListOf(type)) {
            if (!obj || !obj->IsLoaded()) continue;
            // Banners that reached the failure limit are passed over, so the next one in the order
            // gets its turn.
            if (type == AdsType::BANNER && obj->noShownCount >= AD_BANNER_ROTATION_FAILED_MAX) continue;
            return obj;
        }
    } catch (const std::exception& e) {
        eng::Debug::LogError(std::string("GetAdsDisplayObj: ") + e.what());
    }
    return nullptr;
}

// ---- Interstitials ----

bool AdsManager::CanShowInter(bool force) const {
    if (force) return true;
    const eng::DateTime now = eng::Clock::UtcNow();
    if (!m_showedAdsAtLeastOnce) return now > m_lastShowInter.AddSeconds(AD_INTERSTITIAL_INIT);
    return now > m_lastShowInter.AddSeconds(AD_INTERSTITIAL_INTERVAL) && m_freePassInter >= AD_INTERSTITIAL_FREE;
}

void AdsManager::ShowInterstitial(bool force, std::function<void()> callback) {
    currentTimeScale = eng::Time::timeScale;
    intersialCallback = std::move(callback);
    if (!CanShowInter(force)) {
        ++m_freePassInter;
        // Being too early or having no ad still completes the request, so the caller's callback
        // runs at once and the game goes on.
        ShowVideoAdsDoneCallback(true, AdError::NONE);
        return;
    }
    DisplayPtr obj = GetAdsDisplayObj(AdsType::INTER);
    if (!obj) {
        ++m_freePassInter;
        ShowVideoAdsDoneCallback(true, AdError::NONE);
        Track("sendTrackingAdsInterNoFill");
        return;
    }
    if (obj->ShowAds) obj->ShowAds();
    Track("sendTrackingAdsInter");
    m_lastShowInter = eng::Clock::UtcNow();
    m_bIsShowingRewardAds = false;
    m_showedAdsAtLeastOnce = true;
}

// ---- Rewarded videos ----

void AdsManager::ShowRewardedAds(RewardCallback cb) {
    // Full-screen ads set the time scale to 0, so the value to return to has to be saved
    // beforehand.
    currentTimeScale = eng::Time::timeScale;
    auto self = Self();
    // The internet check may answer after the manager is destroyed, so the lambda holds a Ref; in
    // that case the callback is not called.
    auto go = [self, cb = std::move(cb)](bool hasInternet) {
        AdsManager* m = self.get();
        if (!m) return;
        if (!hasInternet) {
            if (cb) cb(false, AdError::NO_INTERNET);
            return;
        }
        if (!m->IsRewardAdAvailable()) {
            if (cb) cb(false, AdError::NO_FILL);
            return;
        }
        m->_showRewardedVideoAds(cb);
        m->m_lastShowInter = eng::Clock::UtcNow();
        m->m_showedAdsAtLeastOnce = true;
    };
    if (checkInternetImmediatelyNoPing)
        checkInternetImmediatelyNoPing(go);
    else
        go(true);
}

void AdsManager::_showRewardedVideoAds(RewardCallback cb) {
    if (m_bIsShowingRewardAds) return;  // another rewarded video is running: this request is dropped
    // Read again because the game may have changed its time scale while the internet check was
    // running.
    currentTimeScale = eng::Time::timeScale;
    DisplayPtr obj = GetAdsDisplayObj(AdsType::REWARDED);
    if (!obj) {
        Track("sendTrackingAdsRewardedNoFill");
        if (cb) cb(false, AdError::NO_FILL);
        return;
    }
    // Stored before ShowAds, so the callback is already in place for whatever that call triggers.
    rewardAdsCallback = std::move(cb);
    if (obj->ShowAds) obj->ShowAds();
    m_bIsShowingRewardAds = true;
    if (setCurrentAdSdk) setCurrentAdSdk(NetworkName(obj->adsNetworkObj->adsNetwork));
    Track("sendTrackingAdsRewarded");
    m_showedAdsAtLeastOnce = true;
}

bool AdsManager::IsRewardAdAvailable() const {
    // The test switch makes every network look empty, which lets the NO_FILL path be tried while
    // ads are loaded.
    if (isTestNoFill) return false;
    for (const DisplayPtr& o : {VENDORADS_REWARD_OBJ, APPLOVIN_REWARD_OBJ, ADMOB_REWARD_OBJ})
        if (o && o->IsLoaded()) return true;
    return false;
}

void AdsManager::ShowVideoAdsDoneCallback(bool isSuccess, AdError error) {
    eng::Time::timeScale = currentTimeScale;
    SetAudioPause(false);
    // Both callbacks are taken out before either runs, so each fires once and a new request made
    // inside one can store its own. They are then set to null explicitly, since a moved-from
    // std::function has no defined content.
    RewardCallback reward = std::move(rewardAdsCallback);
    std::function<void()> inter = std::move(intersialCallback);
    rewardAdsCallback = nullptr;
    intersialCallback = nullptr;
    // A video watched to its end earns the reward even if the ad is reported as unsuccessful
    // afterwards.
    const bool earned = isSuccess || isFinishedRewardVideo;
    m_bIsShowingRewardAds = false;
    m_thisRewardType = AdsRewardType::NONE;
    isFinishedRewardVideo = false;
    // State is settled before the callers hear of it, so a callback may ask for the next ad.
    if (reward) reward(earned, error);
    if (inter) inter();
}

void AdsManager::PauseForFullScreenAd() {
    eng::Time::timeScale = 0.0f;
    SetAudioPause(true);
}

void AdsManager::SetAudioPause(bool paused) {
    // Listeners hear only real changes, so repeated pauses or resumes raise no second event.
    if (audioPaused == paused) return;
    audioPaused = paused;
    onAudioPause.Invoke(paused);
}

// ---- Frame work ----

void AdsManager::Queue(eng::Ref<AdsManager> self, std::function<void(AdsManager&)> fn) {
    ExecuteOnMainThread.Enqueue([self, fn = std::move(fn)] {
        if (AdsManager* m = self.get()) fn(*m);
    });
}

void AdsManager::Update() {
    std::function<void()> action;
    // Runs until the queue is empty, so an action queued by another action is handled in the same
    // frame.
    while (ExecuteOnMainThread.TryDequeue(action)) {
        eng::Debug::Log("AdsManager: running a queued ad event");
        action();
        // Releases what the finished action captured before the next one is taken.
        action = nullptr;
    }
    // Test keys of development builds.
    if (eng::Application::isDevelopmentBuild()) {
        if (eng::Input::GetKeyDown(eng::KeyCode::Comma)) {
            isTestNoFill = !isTestNoFill;
            eng::Debug::Log(std::string("AdsManager: test no-fill ") + (isTestNoFill ? "on" : "off"));
        }
        if (eng::Input::GetKeyDown(eng::KeyCode::Slash)) {
            isTestNative = !isTestNative;
            eng::Debug::Log(std::string("AdsManager: test native ") + (isTestNative ? "on" : "off"));
        }
    }
}

void AdsManager::FixedUpdate() {
    // However many changes are requested between two fixed steps, the banner is hidden and shown
    // once.
    if (!m_bForceChangeBanner) return;
    HideBanner(true);
    ShowBanner();
    m_bForceChangeBanner = false;
}

void AdsManager::Track(const std::string& op) const {
    if (track) track(op);
}
