/*
 * Declares the controller through which the game asks for ads and to which the network adapters
 * report. The game calls the Show methods; adapters keep their display objects in the lists and
 * finish full-screen ads through ShowVideoAdsDoneCallback. State such as the pending callbacks and
 * the saved time scale is unlocked, so SDK threads must go through Queue instead of touching it.
 * The queue, hooks and audio state are static and so outlive a single manager.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/sdk/AppLovinSdk.h"
#include "engine/sdk/VendoradsSdk.h"
#include "framework/ads/AdsDisplayObj.h"
#include "framework/ads/AdsEnums.h"
#include "framework/ads/AdsMainThreadQueue.h"
#include "framework/foundation/Executer.h"
#include "framework/foundation/SingletonMono.h"

namespace eng {
// Forward declarations are enough because the class holds these types through shared_ptr; code
// that calls into them has to include their headers.
class AdMobInterstitialAd;
class AdMobRewardedAd;
class AdMobBannerView;
class AdMobAdLoader;
class AdMobUnifiedNativeAd;
}  // namespace eng

// The game's ad controller: priority lists of display objects per ad kind, pacing of
// interstitials, the rewarded flow, banners and native ads over three networks.
class AdsManager : public SingletonMono<AdsManager>, public AdsEnums {
public:
    using DisplayPtr = std::shared_ptr<AdsDisplayObj>;
    using NativeAdPtr = std::shared_ptr<eng::AdMobUnifiedNativeAd>;
    using RewardCallback = std::function<void(bool, AdError)>;
    using NativeCallback = std::function<void(bool, NativeAdPtr)>;

    AdsManager();
    ~AdsManager() override;

    // ---- For the game ----
    void InitAds();
    // The callback also runs when pacing or a lack of ads prevents the show, so it means
    // "continue", not "an ad was seen".
    void ShowInterstitial(bool force = false, std::function<void()> callback = {});
    // Answers for pacing alone; a true result does not mean that an ad is loaded.
    bool CanShowInter(bool force) const;
    // Reports whether the reward was earned, plus an error. A request made while another rewarded
    // video is running gets no call at all.
    void ShowRewardedAds(RewardCallback cb);
    bool IsRewardAdAvailable() const;
    bool HasShowAdsThisTime() const { return m_showedAdsAtLeastOnce; }
    void ShowNativeAds(NativeCallback cb);
    void ShowBanner();
    void HideBanner(bool instant);
    bool IsShowingBannerAds() const { return m_bIsShowingBannerAds; }

    // ---- For the adapters and the banner logic ----
    void AddAdsDisplayObj(AdsType type, const DisplayPtr& obj);
    // Takes the same pointer that was listed; an equal copy is not found.
    void RemoveAdsDisplayObj(AdsType type, const DisplayPtr& obj);
    DisplayPtr GetAdsDisplayObj(AdsType type) const;
    // The common end of full-screen ads, and of interstitial requests that showed nothing. It
    // hands over and clears both pending callbacks.
    void ShowVideoAdsDoneCallback(bool isSuccess, AdError error);
    // Work handed over from SDK threads; drained every frame on the main thread.
    static inline AdsMainThreadQueue ExecuteOnMainThread;

    // ---- Outside services (wired by the game; empty hooks are skipped) ----
    // The connectivity watcher's immediate check without ping; unset reads as connected.
    static inline std::function<void(std::function<void(bool)>)> checkInternetImmediatelyNoPing;
    // Tracking operations by name ("sendTrackingAdsInter"), and the network of a rewarded video.
    static inline std::function<void(const std::string&)> track;
    // Receives the name given by NetworkName, such as "ADMOB".
    static inline std::function<void(const std::string&)> setCurrentAdSdk;
    // The global audio pause while a full-screen ad is open.
    static inline eng::Action<bool> onAudioPause;
    static inline bool audioPaused = false;
    // Change the pause through this method, since writing audioPaused directly would leave
    // listeners uninformed.
    static void SetAudioPause(bool paused);

    // ---- Constants and settings ----
    static constexpr int AD_ROTATOR_TIMER_MINUTE = 15;
    // Added at each listing within AD_ROTATOR_TIMER_MINUTE of the network's last show, so it
    // accumulates: 25, 50, 75. Base ranks have to stay closer together than this for a recent show
    // to reorder them.
    static constexpr int AD_EXTRA_WEIGHT_PER_SHOWN = 25;
    static constexpr int AD_BANNER_LOAD_FAILED_MAX = 3;
    // Must agree with AdsDisplayObj::IsHitMaxFailedRotation, which turns true at the same count
    // through its own literal.
    static constexpr int AD_BANNER_ROTATION_FAILED_MAX = 999;
    static constexpr int AD_BANNER_ROTATION_SEC = 60;
    static constexpr AdsDisplayBannerPosition AD_BANNER_POSITION = AdsDisplayBannerPosition::BOTTOM;
    // The three interstitial settings are variables, unlike the constants above, so they can be
    // changed at run time. This one is the number of seconds between shows.
    static inline int AD_INTERSTITIAL_INTERVAL = 90;
    // Number of skipped requests needed before a show after the first one; 0 switches the
    // condition off.
    static inline int AD_INTERSTITIAL_FREE = 0;
    // Seconds to wait before the first interstitial, used until m_showedAdsAtLeastOnce is set.
    static inline int AD_INTERSTITIAL_INIT = 60;

    // ---- Placements and account values ----
    std::vector<AdsPlacementObj> APPLOVIN_ZONE_INTER, APPLOVIN_ZONE_REWARD, APPLOVIN_ZONE_BANNER;
    std::vector<AdsPlacementObj> VENDORADS_ZONE_INTER, VENDORADS_ZONE_REWARD;
    std::vector<AdsPlacementObj> ADMOB_ZONE_INTER, ADMOB_ZONE_REWARD, ADMOB_ZONE_BANNER, ADMOB_ZONE_NATIVE;
    // Filled by ReadSettings during construction; they stay empty if the settings fail to load
    // before reaching them.
    std::string APPLOVIN_SDK_KEY, VENDORADS_GAME_ID, ADMOB_APP_ID;

    // These pointers keep the objects alive whether or not a list holds them, so unlisting an ad
    // does not destroy it.
    DisplayPtr APPLOVIN_INTER_OBJ, APPLOVIN_REWARD_OBJ, APPLOVIN_BANNER_OBJ;
    DisplayPtr VENDORADS_INTER_OBJ, VENDORADS_REWARD_OBJ;
    DisplayPtr ADMOB_INTER_OBJ, ADMOB_REWARD_OBJ, ADMOB_BANNER_OBJ, ADMOB_NATIVE_OBJ;

    // ---- State ----
    std::map<AdsNetwork, bool> m_ActiveAdsNetwork;
    // Each kind has its own AdsNetworkObj per network, which keeps the rank and the recent-show
    // weight of one kind apart from the others.
    std::map<AdsNetwork, std::shared_ptr<AdsNetworkObj>> m_ActiveAdsNetworkInter, m_ActiveAdsNetworkReward,
        m_ActiveAdsNetworkBanner, m_ActiveAdsNetworkNative;
    // Ordered by rank, lowest first, with one object per key. The key is fixed on insertion, so a
    // later change of weight takes effect only when the object is removed and listed again.
    std::map<int32_t, DisplayPtr> m_InterAdsList, m_RewardAdsList, m_BannerAdsList, m_NativeAdsList;

    // In UTC. Holds the construction time until the first ad, then the time of the latest
    // interstitial or rewarded request that passed its checks.
    eng::DateTime m_lastShowInter;
    bool m_showedAdsAtLeastOnce = false;
    // Counts interstitial requests that ended without an ad, whether through pacing or no fill.
    int32_t m_freePassInter = 0;

    // While set, further rewarded requests are dropped; ShowVideoAdsDoneCallback clears it, so
    // each rewarded show has to end there.
    bool m_bIsShowingRewardAds = false;
    RewardCallback rewardAdsCallback;
    // A single slot: a second ShowInterstitial before the first one finishes replaces the
    // callback.
    std::function<void()> intersialCallback;
    // Lets a video that ends with isSuccess false still count as earned; reset after each
    // full-screen ad.
    bool isFinishedRewardVideo = false;
    // The game's time scale from before the ad, restored when it is done.
    float currentTimeScale = 1.0f;
    AdsRewardType m_thisRewardType = AdsRewardType::NONE;

    // Makes IsRewardAdAvailable answer false, so ShowRewardedAds reports NO_FILL even with an ad
    // loaded. The comma key toggles it in development builds.
    bool isTestNoFill = false;
    bool isTestNative = false;

    bool m_bIsShowingBannerAds = false;
    DisplayPtr m_currentBannerAds, m_previousBannerAds;
    // Set this to have the banner replaced at the next FixedUpdate instead of in the middle of the
    // current call.
    bool m_bForceChangeBanner = false;
    // SDK position values: AdMob's AdMobBannerView::AdPosition, AppLovin's AppLovinSdk::BannerPosition.
    std::map<std::pair<AdsNetwork, AdsDisplayBannerPosition>, int> m_ActiveAdsBannerPosition;

    // ---- Vendorads ----
    std::string VENDORADS_CURRENT_ZONE;
    void Vendorads_Init();
    void Vendorads_ShowInter();
    void Vendorads_ShowReward();
    void Vendorads_ShowVendoradsAd(const std::string& zone);
    void Vendorads_AdCallbackhandler(eng::VendoradsSdk::ShowResult result);
    bool Vendorads_IsReadyInter() const;
    bool Vendorads_IsReadyReward() const;

    // ---- AppLovin ----
    void Applovin_Init();
    void Applovin_InitializeInterstitialAds();
    void Applovin_InitializeRewardedAds();
    void Applovin_InitializeBannerAds();
    void Applovin_LoadInterstitial();
    void Applovin_LoadRewardedAd();
    void Applovin_ShowInter();
    void Applovin_ShowReward();
    void Applovin_ShowBanner();
    void Applovin_HideBanner();
    bool Applovin_IsReadyInter() const;
    bool Applovin_IsReadyReward() const;
    // Constant, so it says nothing about whether a banner has actually arrived.
    bool Applovin_IsReadyBanner() const { return true; }
    void Applovin_OnInterstitialLoadedEvent(const std::string& adUnit);
    void Applovin_OnInterstitialFailedEvent(const std::string& adUnit, int errorCode);
    void Applovin_InterstitialFailedToDisplayEvent(const std::string& adUnit, int errorCode);
    void Applovin_OnInterstitialDisplayedEvent(const std::string& adUnit);
    void Applovin_OnInterstitialDismissedEvent(const std::string& adUnit);
    void Applovin_OnRewardedAdLoadedEvent(const std::string& adUnit);
    void Applovin_OnRewardedAdFailedEvent(const std::string& adUnit, int errorCode);
    void Applovin_OnRewardedAdFailedToDisplayEvent(const std::string& adUnit, int errorCode);
    void Applovin_OnRewardedAdDisplayedEvent(const std::string& adUnit);
    void Applovin_OnRewardedAdClickedEvent(const std::string& adUnit);
    void Applovin_OnRewardedAdReceivedRewardEvent(const std::string& adUnit, const eng::AppLovinSdk::Reward& reward);
    void Applovin_OnRewardedAdDismissedEvent(const std::string& adUnit);

    // ---- AdMob ----
    std::shared_ptr<eng::AdMobInterstitialAd> Admob_interAds;
    std::shared_ptr<eng::AdMobRewardedAd> Admob_rewardAds;
    std::shared_ptr<eng::AdMobBannerView> Admob_bannerAds;
    std::shared_ptr<eng::AdMobAdLoader> Admob_adLoader;
    NativeAdPtr Admob_unifiedNativeAd;
    bool Admob_isLoadingInterAds = false;
    bool Admob_isLoadingRewardAds = false;
    bool Admob_isLoadingBannerAds = false;
    eng::RoutineId Admob_retryBannerRoutine;
    void Admob_Init();
    void Admob_LoadInter();
    void Admob_LoadReward();
    void Admob_ShowInter();
    void Admob_ShowReward();
    bool Admob_IsReadyInter() const;
    bool Admob_IsReadyReward() const;
    bool Admob_IsReadyBanner() const { return true; }
    bool Admob_IsReadyNative() const;
    void Admob_HandleOnIntersialAdLoaded();
    void Admob_HandleOnIntersialAdFailedToLoad(const std::string& message);
    void Admob_HandleOnIntersialAdOpened();
    void Admob_HandleOnIntersialAdClosed();
    void Admob_HandleOnIntersialAdFailedToShow(const std::string& message);
    void Admob_HandleOnIntersialAdLeavingApplication();
    void Admob_HandleRewardBasedVideoLoaded();
    void Admob_HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void Admob_HandleRewardBasedVideoStarted();
    void Admob_HandleRewardBasedVideoRewarded();
    void Admob_HandleRewardBasedVideoClosed();
    void Admob_HandleRewardBasedVideoFailedToShow(const std::string& message);
    eng::Routine Admob_RetryLoadIntersial(float waitTime);
    eng::Routine Admob_RetryLoadRewardVideos(float waitTime);
    eng::Routine Admob_GiveReward(bool isSuccess, AdError error);
    void Admob_ShowBanner();
    void Admob_LoadBanner();
    void Admob_HideBanner();
    bool Admob_CheckShowBanner();
    eng::Routine Admob_RetryLoadBanner(float waitTime);
    void Admob_LoadNativeAd();
    void Admob_ShowNativeAds();
    void Admob_HandleNativeAdLoaded(NativeAdPtr ad);
    void Admob_HandleNativeAdFailedToLoad(const std::string& message);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void _showRewardedVideoAds(RewardCallback cb);
    // Compares pointers, and unlike the other list methods does not catch the exception for an
    // unknown kind.
    bool IsListed(AdsType type, const DisplayPtr& obj) const;
    std::map<int32_t, DisplayPtr>* ListOf(AdsType type);
    const std::map<int32_t, DisplayPtr>* ListOf(AdsType type) const;
    // Does nothing while the track hook is unset.
    void Track(const std::string& op) const;
    void PauseForFullScreenAd();
    void ReadSettings();
    // Runs fn on the main thread at the next frame; safe to call from any thread.
    static void Queue(eng::Ref<AdsManager> self, std::function<void(AdsManager&)> fn);
    // For callbacks that may run after the manager is destroyed: capture this instead of a raw
    // pointer and test get() before use.
    eng::Ref<AdsManager> Self() { return eng::Ref<AdsManager>(this); }

    std::unique_ptr<LateExe::Executer> executer_;
    bool appLovinSubscribed_ = false;
};
