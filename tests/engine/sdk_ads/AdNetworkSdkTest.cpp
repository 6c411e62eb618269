/*
 * Runs the simulated AdMob, AppLovin and Vendorads SDKs through their public calls and checks
 * event order, calling thread and ad readiness. A test adjusts the fixture's settings with
 * Predictable, installs them with Use, then moves time with Pump, which also waits for the
 * simulator's worker. AdMob events and Vendorads results arrive off the main thread, so their
 * handlers use a mutex or atomics. AppLovin handlers run on the main thread and go without.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/sdk/AdMobAdLoader.h"
#include "engine/sdk/AdMobBannerView.h"
#include "engine/sdk/AdMobInterstitialAd.h"
#include "engine/sdk/AdMobRewardedAd.h"
#include "tests/engine/sdk_ads/AdSimFixture.h"

namespace {

class AdNetworkSdkTest : public AdSimFixture {
protected:
    // Fixes load time at 0.5 s and rules out load errors, so with fill and show failure rates of 0
    // or 1 the outcome is certain. Pumping 0.6 s is then enough for any load. The change is made
    // in the fixture's settings, so call this before Use.
    void Predictable(N n, K k, double fill = 1.0, double showFail = 0.0) {
        auto& b = settings.Behaviour(n, k);
        b.fillRate = fill;
        b.latencyMin = b.latencyMax = 0.5;
        b.loadFailureRate = 0.0;
        b.showFailureRate = showFail;
    }
};

TEST_F(AdNetworkSdkTest, AdMobEventsArriveOnAWorkerThreadInOrder) {
    Predictable(N::AdMob, K::Rewarded);
    Use();
    auto ad = eng::AdMobRewardedAd::Create(settings.admobRewardUnit);
    std::mutex m;
    std::vector<std::string> events;
    std::atomic<bool> onMain{false};
    const auto mainId = std::this_thread::get_id();
    // Runs on the worker, hence the lock and the atomic flag. The test body reads events without
    // the lock, which relies on Pump having waited for the worker after its last frame.
    auto note = [&](const char* what) {
        std::lock_guard lock(m);
        events.push_back(what);
        if (std::this_thread::get_id() == mainId) onMain = true;
    };
    ad->OnAdLoaded += [&] { note("loaded"); };
    ad->OnAdOpening += [&] { note("opening"); };
    ad->OnUserEarnedReward += [&](eng::AdMobReward) { note("earned"); };
    ad->OnAdClosed += [&] { note("closed"); };
    ad->LoadAd(eng::AdMobAdRequest::Builder().Build());
    // Loading is asynchronous: nothing is ready until frames have covered the latency.
    EXPECT_FALSE(ad->IsLoaded());
    Pump(0.6f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // The ad is spent as soon as Show is called, before any frame runs.
    EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
    Pump(5.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
    EXPECT_FALSE(onMain);
}

TEST_F(AdNetworkSdkTest, AdMobShowFailuresAndDestroyedObjects) {
    // Loads always succeed here and every show of a loaded ad fails, so both ways to fail can be
    // counted apart.
    Predictable(N::AdMob, K::Interstitial, 1.0, 1.0);
    Use();
    auto ad = eng::AdMobInterstitialAd::Create(settings.admobInterUnit);
    std::atomic<int> failedToShow{0}, loaded{0};
    ad->OnAdFailedToShow += [&](std::string) { ++failedToShow; };
    ad->OnAdLoaded += [&] { ++loaded; };
    ad->Show();  // nothing loaded yet
    Pump(0.1f);
    EXPECT_EQ(failedToShow, 1);
    ad->LoadAd({});
    Pump(0.6f);
    // An ad is loaded this time, so the second failure comes from the show failure rate of 1.
    ad->Show();
    Pump(0.1f);
    EXPECT_EQ(failedToShow, 2);
    EXPECT_FALSE(screen().IsPresenting());

    ad->LoadAd({});
    // Destroyed while the 0.5 s load is still pending. One second of frames goes past the moment
    // it would have reported, and loaded stays at the 1 from the earlier load.
    ad->Destroy();
    Pump(1.0f);
    EXPECT_EQ(loaded, 1) << "a destroyed object raises nothing";
}

TEST_F(AdNetworkSdkTest, AdMobBannerShowsItsStripOnceLoaded) {
    Predictable(N::AdMob, K::Banner);
    Use();
    auto view = eng::AdMobBannerView::Create("unit", eng::AdMobBannerView::AdSize::Banner,
                                             eng::AdMobBannerView::AdPosition::Bottom);
    view->LoadAd({});
    // No show call follows: finishing the load is what puts the strip on screen, and Destroy takes
    // it off without needing a frame.
    EXPECT_TRUE(eng::AdSimulator::Presenter().VisibleBanners().empty());
    Pump(0.6f);
    ASSERT_EQ(eng::AdSimulator::Presenter().VisibleBanners().size(), 1u);
    EXPECT_EQ(eng::AdSimulator::Presenter().VisibleBanners()[0].network, "AdMob");
    EXPECT_FALSE(eng::AdSimulator::Presenter().VisibleBanners()[0].top);
    view->Destroy();
    EXPECT_TRUE(eng::AdSimulator::Presenter().VisibleBanners().empty());
}

TEST_F(AdNetworkSdkTest, NativeLoaderHandsOutCreativesWithTheirAssets) {
    Predictable(N::AdMob, K::Native);
    Use();
    auto loader = eng::AdMobAdLoader::Builder(settings.admobNativeUnit).ForUnifiedNativeAd().Build();
    std::mutex m;
    std::vector<std::shared_ptr<eng::AdMobUnifiedNativeAd>> ads;
    loader->OnUnifiedNativeAdLoaded += [&](std::shared_ptr<eng::AdMobUnifiedNativeAd> ad) {
        std::lock_guard lock(m);
        ads.push_back(ad);
    };
    // The six requests overlap on one loader, and each has to produce its own ad within the same
    // 0.6 s.
    for (int i = 0; i < 6; ++i) loader->LoadAd({});
    Pump(0.6f);
    ASSERT_EQ(ads.size(), 6u);
    for (const auto& ad : ads) {
        bool known = false;
        // Which creative a load returns is left open, so the headline serves as the key to the
        // settings entry. Two creatives sharing a headline but not their assets would fail these
        // checks.
        for (const auto& c : settings.nativeCreatives)
            if (c.headline == ad->GetHeadlineText()) {
                known = true;
                EXPECT_EQ(ad->GetImageTextures().size(), static_cast<size_t>(c.mainImages));
                EXPECT_EQ(ad->GetIconTexture() != nullptr, c.hasIcon);
                EXPECT_EQ(ad->GetStarRating(), c.starRating);
            }
        EXPECT_TRUE(known) << ad->GetHeadlineText();
        EXPECT_NE(ad->GetAdChoicesLogoTexture(), nullptr);
    }
    auto* go = eng::GameObject::Create("Headline");
    EXPECT_TRUE(ads[0]->RegisterHeadlineTextGameObject(go));
    EXPECT_FALSE(ads[0]->RegisterBodyTextGameObject(nullptr));
    ads[0]->Destroy();
    // The same object was accepted a moment ago, so the refusal comes from the ad having been
    // destroyed.
    EXPECT_FALSE(ads[0]->RegisterHeadlineTextGameObject(go));
}

TEST_F(AdNetworkSdkTest, AppLovinRaisesEverythingOnTheMainThread) {
    Predictable(N::AppLovin, K::Interstitial);
    Use();
    std::vector<std::string> events;
    bool offMain = false;
    const auto mainId = std::this_thread::get_id();
    // No lock is needed as long as every event comes on the main thread. The flag is only ever
    // set, never cleared, so one stray call is enough to fail the test.
    auto note = [&](const char* what) {
        events.push_back(what);
        offMain |= std::this_thread::get_id() != mainId;
    };
    eng::AppLovinSdk::OnSdkInitializedEvent += [&] { note("initialized"); };
    eng::AppLovinSdk::OnInterstitialLoadedEvent += [&](std::string) { note("loaded"); };
    eng::AppLovinSdk::OnInterstitialDisplayedEvent += [&](std::string) { note("displayed"); };
    eng::AppLovinSdk::OnInterstitialHiddenEvent += [&](std::string) { note("hidden"); };
    eng::AppLovinSdk::OnInterstitialLoadFailedEvent += [&](std::string, int) { note("failed"); };

    // Handlers are already attached, so the failure of this early load is recorded instead of
    // being lost.
    eng::AppLovinSdk::LoadInterstitial("unit");
    Pump(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"failed"}) << "not initialised yet";
    events.clear();

    // Without a key this raises no event at all, and only the log tells of it. The later call with
    // a key still works, so the failed attempt doesn't block another.
    eng::AppLovinSdk::InitializeSdk();
    Pump(0.5f);
    EXPECT_TRUE(events.empty()) << "no SDK key, no initialisation";
    EXPECT_TRUE(Logged("no SDK key"));

    eng::AppLovinSdk::SetSdkKey(settings.appLovinSdkKey);
    eng::AppLovinSdk::InitializeSdk();
    Pump(0.3f);
    eng::AppLovinSdk::LoadInterstitial("unit");
    Pump(0.6f);
    EXPECT_TRUE(eng::AppLovinSdk::IsInterstitialReady("unit"));
    eng::AppLovinSdk::ShowInterstitial("unit");
    Pump(5.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "loaded", "displayed", "hidden"}));
    EXPECT_FALSE(offMain);
}

TEST_F(AdNetworkSdkTest, VendoradsKeepsAdsLoadedAndReportsResultsOnAWorkerThread) {
    Predictable(N::Vendorads, K::Interstitial);
    // Rewarded ads load but always fail to show, while interstitials behind "video" play normally.
    Predictable(N::Vendorads, K::Rewarded, 1.0, 1.0);
    Use();
    EXPECT_FALSE(eng::VendoradsSdk::IsReady("video"));
    eng::VendoradsSdk::Initialize(settings.vendoradsGameId, false);
    // There is no load call in this SDK's test: Initialize starts the loads itself, and 0.6 s
    // covers their latency.
    Pump(0.6f);
    EXPECT_TRUE(eng::VendoradsSdk::IsReady("video"));
    EXPECT_TRUE(eng::VendoradsSdk::IsReady()) << "the default placement";

    std::mutex m;
    std::vector<eng::VendoradsSdk::ShowResult> results;
    std::atomic<bool> onMain{false};
    const auto mainId = std::this_thread::get_id();
    eng::VendoradsSdk::ShowOptions options;
    options.resultCallback = [&](eng::VendoradsSdk::ShowResult r) {
        std::lock_guard lock(m);
        results.push_back(r);
        if (std::this_thread::get_id() == mainId) onMain = true;
    };
    eng::VendoradsSdk::Show("video", options);
    EXPECT_FALSE(eng::VendoradsSdk::IsReady("video"));
    Pump(1.0f);
    // Skipping ends the show early, so the result is Skipped. The next 0.6 s leave room for the
    // automatic reload of 0.5 s.
    ASSERT_TRUE(screen().Skip());
    Pump(0.6f);
    EXPECT_TRUE(eng::VendoradsSdk::IsReady("video")) << "reloaded after the show";
    eng::VendoradsSdk::Show("rewardedVideo", options);  // fails to show
    eng::VendoradsSdk::Show("nowhere", options);        // never loaded
    Pump(0.2f);
    using R = eng::VendoradsSdk::ShowResult;
    // A failed show and an unknown placement both report Failed, in the order of the calls.
    EXPECT_EQ(results, (std::vector<R>{R::Skipped, R::Failed, R::Failed}));
    EXPECT_FALSE(onMain);
}

}  // namespace
