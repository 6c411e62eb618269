/*
 * Simulates the AppLovin SDK on top of AdSimulator: loads and shows of full-screen ads answer
 * through static events, while banners go straight to the presenter. InitializeSdk has to finish
 * before an ad unit can load, and each filled load serves one show. Load draws the outcome and
 * reports it after the drawn latency; Show uses up the loaded ad and gives the presenter handlers
 * that turn its reports into events. The state is one static object, and its generation number
 * silences callbacks left over from before a Reset.
 */
#include "engine/sdk/AppLovinSdk.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/sdk/AdSimulator.h"

namespace eng {

namespace {

struct Unit {
    // loading holds from the request until its answer, loaded from a filled answer until the next
    // show; at most one of them is true.
    bool loading = false;
    bool loaded = false;
};
struct Banner {
    int id = 0;
    AppLovinSdk::BannerPosition position = AppLovinSdk::BannerPosition::BottomCenter;
    Color background = Color::black();
    bool showing = false;
};

struct AppLovinState {
    std::string key;
    bool initializing = false;
    bool initialized = false;
    std::map<std::string, Unit> inter, reward;
    std::map<std::string, Banner> banners;
    uint64_t generation = 0;  // tasks of an earlier Reset are ignored
};

AppLovinState& AppLovinShared() {
    static AppLovinState s;
    return s;
}

// Runs fn on the main thread after `delay`, unless the SDK was reset meanwhile.
void Later(double delay, std::function<void()> fn) {
    // Remembers the generation at posting time; the task compares it when it runs, since Reset
    // does not take posted tasks back.
    const uint64_t gen = AppLovinShared().generation;
    AdSimulator::Post(AdSimThread::Main, delay, [gen, fn = std::move(fn)] {
        if (AppLovinShared().generation == gen) fn();
    });
}

void Load(std::map<std::string, Unit>& units, const std::string& adUnit, AdSimKind kind,
          Action<std::string>& loaded, Action<std::string, int>& failed) {
    Unit& u = units[adUnit];
    if (!AppLovinShared().initialized) {
        // Failures go through Later even with no delay, so the event comes from the simulator's
        // queue and not from inside the caller's own call.
        Later(0.0, [&failed, adUnit] { failed.Invoke(adUnit, AppLovinSdk::kErrorNotInitialized); });
        return;
    }
    if (u.loading || u.loaded) return;  // one request at a time per ad unit
    u.loading = true;
    const AdSimLoad r = AdSimulator::DrawLoad(AdSimNetwork::AppLovin, kind);
    // The captured references stay valid during the delay: units belongs to the static state,
    // which Reset assigns in place, and both events are static.
    Later(r.latency, [&units, &loaded, &failed, adUnit, r] {
        Unit& unit = units[adUnit];
        // Both flags change before the event, so a handler can ask whether the ad is ready or load
        // again straight away.
        unit.loading = false;
        unit.loaded = r.filled;
        if (r.filled)
            loaded.Invoke(adUnit);
        else
            failed.Invoke(adUnit, r.errorCode);
    });
}

void Show(std::map<std::string, Unit>& units, const std::string& adUnit, AdSimKind kind, bool rewarded) {
    Unit& u = units[adUnit];
    auto& failed = rewarded ? AppLovinSdk::OnRewardedAdFailedToDisplayEvent
                            : AppLovinSdk::OnInterstitialAdFailedToDisplayEvent;
    if (!u.loaded) {
        Later(0.0, [&failed, adUnit] { failed.Invoke(adUnit, AppLovinSdk::kErrorNotReady); });
        return;
    }
    // Cleared before the failure draw, so a failed display also uses up the ad and the unit needs
    // a new load.
    u.loaded = false;  // an ad is shown once
    const AdSimBehaviour& b = AdSimulatorSettings::Current().Behaviour(AdSimNetwork::AppLovin, kind);
    if (AdSimulator::DrawShowFailure(AdSimNetwork::AppLovin, kind)) {
        Later(0.0, [&failed, adUnit] { failed.Invoke(adUnit, AppLovinSdk::kErrorDisplayFailed); });
        return;
    }
    AdPresentation ad{"AppLovin", adUnit, rewarded, b.skippable, 5.0f};
    AdPresentationHandlers h;
    // The presenter gets these handlers directly, not through Later, so each one compares the
    // generation itself.
    const uint64_t gen = AppLovinShared().generation;
    h.opened = [=] {
        if (AppLovinShared().generation != gen) return;
        (rewarded ? AppLovinSdk::OnRewardedAdDisplayedEvent : AppLovinSdk::OnInterstitialDisplayedEvent).Invoke(adUnit);
    };
    h.clicked = [=] {
        if (AppLovinShared().generation != gen) return;
        (rewarded ? AppLovinSdk::OnRewardedAdClickedEvent : AppLovinSdk::OnInterstitialClickedEvent).Invoke(adUnit);
    };
    h.closed = [=](AdPresentationEnd end) {
        if (AppLovinShared().generation != gen) return;
        // The reward comes before the hidden event and only for an ad played to its end; a skipped
        // one gives the hidden event alone.
        if (rewarded && end == AdPresentationEnd::Completed)
            AppLovinSdk::OnRewardedAdReceivedRewardEvent.Invoke(adUnit, AppLovinSdk::Reward{"coins", 1});
        (rewarded ? AppLovinSdk::OnRewardedAdHiddenEvent : AppLovinSdk::OnInterstitialHiddenEvent).Invoke(adUnit);
    };
    // Present refuses while another full-screen ad is up; the caller then gets the display-failed
    // event, and the loaded ad is already spent.
    if (!AdSimulator::Presenter().Present(ad, std::move(h)))
        Later(0.0, [&failed, adUnit] { failed.Invoke(adUnit, AppLovinSdk::kErrorDisplayFailed); });
}

}  // namespace

void AppLovinSdk::SetSdkKey(const std::string& key) { AppLovinShared().key = key; }

void AppLovinSdk::InitializeSdk() {
    AppLovinState& s = AppLovinShared();
    if (s.initialized || s.initializing) return;
    if (s.key.empty()) {
        Debug::LogError("AppLovin: no SDK key set; the SDK stays uninitialised");
        return;
    }
    // Turns away a second InitializeSdk during the 0.2 s before the answer, which would otherwise
    // fire the initialised event twice.
    s.initializing = true;
    Later(0.2, [] {
        AppLovinShared().initializing = false;
        AppLovinShared().initialized = true;
        OnSdkInitializedEvent.Invoke();
    });
}

bool AppLovinSdk::IsInitialized() { return AppLovinShared().initialized; }

void AppLovinSdk::LoadInterstitial(const std::string& adUnit) {
    Load(AppLovinShared().inter, adUnit, AdSimKind::Interstitial, OnInterstitialLoadedEvent,
         OnInterstitialLoadFailedEvent);
}
bool AppLovinSdk::IsInterstitialReady(const std::string& adUnit) {
    auto it = AppLovinShared().inter.find(adUnit);
    return it != AppLovinShared().inter.end() && it->second.loaded;
}
void AppLovinSdk::ShowInterstitial(const std::string& adUnit) {
    Show(AppLovinShared().inter, adUnit, AdSimKind::Interstitial, false);
}

void AppLovinSdk::LoadRewardedAd(const std::string& adUnit) {
    Load(AppLovinShared().reward, adUnit, AdSimKind::Rewarded, OnRewardedAdLoadedEvent, OnRewardedAdLoadFailedEvent);
}
bool AppLovinSdk::IsRewardedAdReady(const std::string& adUnit) {
    auto it = AppLovinShared().reward.find(adUnit);
    return it != AppLovinShared().reward.end() && it->second.loaded;
}
void AppLovinSdk::ShowRewardedAd(const std::string& adUnit) {
    Show(AppLovinShared().reward, adUnit, AdSimKind::Rewarded, true);
}

void AppLovinSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
    // Calling it again for the same ad unit keeps the id and changes only the stored position; a
    // strip already on screen gets it at the next ShowBanner.
    Banner& b = AppLovinShared().banners[adUnit];
    if (b.id == 0) b.id = AdSimulator::NextBannerId();
    b.position = position;
}

void AppLovinSdk::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
    auto it = AppLovinShared().banners.find(adUnit);
    if (it == AppLovinShared().banners.end()) {
        Debug::LogWarning("AppLovin: no banner created for " + adUnit);
        return;
    }
    it->second.background = color;
}

void AppLovinSdk::ShowBanner(const std::string& adUnit) {
    auto it = AppLovinShared().banners.find(adUnit);
    if (it == AppLovinShared().banners.end()) {
        Debug::LogWarning("AppLovin: no banner created for " + adUnit);
        return;
    }
    it->second.showing = true;
    AdSimulator::Presenter().ShowBanner(
        {it->second.id, "AppLovin", adUnit, it->second.position == BannerPosition::TopCenter});
}

// Keeps the banner's entry, so a later ShowBanner reuses the same id and position.
void AppLovinSdk::HideBanner(const std::string& adUnit) {
    auto it = AppLovinShared().banners.find(adUnit);
    if (it == AppLovinShared().banners.end()) return;
    it->second.showing = false;
    AdSimulator::Presenter().HideBanner(it->second.id);
}

bool AppLovinSdk::IsBannerShowing(const std::string& adUnit) {
    auto it = AppLovinShared().banners.find(adUnit);
    return it != AppLovinShared().banners.end() && it->second.showing;
}

Color AppLovinSdk::BannerBackgroundColor(const std::string& adUnit) {
    auto it = AppLovinShared().banners.find(adUnit);
    return it == AppLovinShared().banners.end() ? Color::black() : it->second.background;
}

void AppLovinSdk::Reset() {
    AppLovinState& s = AppLovinShared();
    // A fresh state starts at generation 0 and could match old tasks, so the count is carried
    // over: from 3 it goes to 4, and tasks posted under 3 do nothing.
    const uint64_t gen = s.generation + 1;
    s = AppLovinState{};
    s.generation = gen;
    for (auto* a : {&OnInterstitialLoadedEvent, &OnInterstitialDisplayedEvent, &OnInterstitialClickedEvent,
                    &OnInterstitialHiddenEvent, &OnRewardedAdLoadedEvent, &OnRewardedAdDisplayedEvent,
                    &OnRewardedAdClickedEvent, &OnRewardedAdHiddenEvent})
        a->Clear();
    for (auto* a : {&OnInterstitialLoadFailedEvent, &OnInterstitialAdFailedToDisplayEvent,
                    &OnRewardedAdLoadFailedEvent, &OnRewardedAdFailedToDisplayEvent})
        a->Clear();
    OnRewardedAdReceivedRewardEvent.Clear();
    OnSdkInitializedEvent.Clear();
}

}  // namespace eng
