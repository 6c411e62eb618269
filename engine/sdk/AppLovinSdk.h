/*
 * Offers full-screen ads and banners through static methods, with results coming back through
 * static events. A caller sets the key, initialises, loads an ad unit and shows it once it is
 * ready. Events about an ad carry its ad unit id first, so one subscriber can serve several units.
 * Banners raise no events and are only controlled and queried.
 */
#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/math/Color.h"

namespace eng {

// Stand-in for the AppLovin mediation SDK. Every event is raised on the main thread.
class AppLovinSdk {
public:
    enum class BannerPosition { TopCenter, BottomCenter };
    struct Reward {
        std::string label;
        int amount = 0;
    };

    static void SetSdkKey(const std::string& key);
    // Raises OnSdkInitializedEvent once the service answers; a missing key never initialises.
    static void InitializeSdk();
    static bool IsInitialized();
    static inline Action<> OnSdkInitializedEvent;

    static void LoadInterstitial(const std::string& adUnit);
    // True from a successful load until the next ShowInterstitial, even if that show fails.
    static bool IsInterstitialReady(const std::string& adUnit);
    static void ShowInterstitial(const std::string& adUnit);
    static inline Action<std::string> OnInterstitialLoadedEvent;
    static inline Action<std::string, int> OnInterstitialLoadFailedEvent;
    // The number is kErrorNotReady when nothing was loaded and kErrorDisplayFailed when a loaded
    // ad could not be shown.
    static inline Action<std::string, int> OnInterstitialAdFailedToDisplayEvent;
    static inline Action<std::string> OnInterstitialDisplayedEvent;
    static inline Action<std::string> OnInterstitialClickedEvent;
    static inline Action<std::string> OnInterstitialHiddenEvent;

    static void LoadRewardedAd(const std::string& adUnit);
    static bool IsRewardedAdReady(const std::string& adUnit);
    static void ShowRewardedAd(const std::string& adUnit);
    static inline Action<std::string> OnRewardedAdLoadedEvent;
    // The number is kErrorNotInitialized before initialisation has finished, otherwise the code
    // drawn by the simulator.
    static inline Action<std::string, int> OnRewardedAdLoadFailedEvent;
    static inline Action<std::string, int> OnRewardedAdFailedToDisplayEvent;
    static inline Action<std::string> OnRewardedAdDisplayedEvent;
    static inline Action<std::string> OnRewardedAdClickedEvent;
    // Raised before OnRewardedAdHiddenEvent, and only if the ad was completed. Grant rewards here,
    // since the hidden event also follows an ad that was cut short.
    static inline Action<std::string, Reward> OnRewardedAdReceivedRewardEvent;
    static inline Action<std::string> OnRewardedAdHiddenEvent;

    // Banners load and refresh by themselves once created.
    static void CreateBanner(const std::string& adUnit, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnit, Color color);
    // Needs an earlier CreateBanner for the same ad unit; without one it logs a warning and does
    // nothing.
    static void ShowBanner(const std::string& adUnit);
    static void HideBanner(const std::string& adUnit);
    static bool IsBannerShowing(const std::string& adUnit);
    static Color BannerBackgroundColor(const std::string& adUnit);

    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorDisplayFailed = -23;
    static constexpr int kErrorNotInitialized = -5;

    // Forgets every ad, banner and subscriber (tests).
    static void Reset();
};

}  // namespace eng
