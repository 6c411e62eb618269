/*
 * Exercises how the manager picks, paces and completes interstitial and rewarded ads across three
 * networks. A request takes the ready object with the lowest key, shows it, and runs the caller's
 * callback when the ad closes or fails; the object then reloads and is listed again under a key
 * that reflects how recently it was shown. SDK events arrive on a worker thread and are queued for
 * the next frame, so the tests pump frames between a request and its checks. Rewarded cases run
 * once per network and viewer action, and the last tests cover bad list input, placement rotation
 * and the development switches.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Time.h"
#include "engine/sdk/AdMobInterstitialAd.h"
#include "tests/framework/ads/AdsFixture.h"

namespace {

using Net = AdsManager::AdsNetwork;
using N = eng::AdSimNetwork;
using KeyList = std::vector<std::pair<int, Net>>;

// Holds what a rewarded callback reported. The call count tells a callback that ran twice from one
// that ran once, which the flag alone would hide.
struct Outcome {
    bool called = false;
    int calls = 0;
    bool success = false;
    AdsManager::AdError error = AdsManager::AdError::NONE;
};
// The callback writes through a reference, so the Outcome has to outlive the frames in which it
// may still run.
AdsManager::RewardCallback Record(Outcome& o) {
    return [&o](bool s, AdsManager::AdError e) {
        o.called = true;
        ++o.calls;
        o.success = s;
        o.error = e;
    };
}

class AdsManagerTest : public AdsFixture {};

// The lowest key is picked first, so Vendorads leads the interstitial and rewarded lists, AdMob
// leads the banners, and AppLovin comes last wherever it is listed.
TEST_F(AdsManagerTest, StartingKeysFollowNetworkAndPlacementWeights) {
    Make();
    EXPECT_EQ(Keys(ads->m_InterAdsList), (KeyList{{1, Net::VENDORADS}, {2, Net::ADMOB}, {803, Net::APPLOVIN}}));
    EXPECT_EQ(Keys(ads->m_RewardAdsList), (KeyList{{1, Net::VENDORADS}, {2, Net::ADMOB}, {803, Net::APPLOVIN}}));
    EXPECT_EQ(Keys(ads->m_BannerAdsList), (KeyList{{1, Net::ADMOB}, {903, Net::APPLOVIN}}));
    EXPECT_EQ(Keys(ads->m_NativeAdsList), (KeyList{{1, Net::ADMOB}}));
}

TEST_F(AdsManagerTest, InterstitialsAlternateBetweenRestedNetworks) {
    Make();
    const std::vector<std::string> expected = {"Vendorads", "AdMob", "Vendorads", "AdMob"};
    std::vector<std::string> shown;
    int done = 0;
    // Vendorads at 1 goes first and returns at 26, leaving AdMob's 2 the lowest. AdMob then
    // returns at 27, so Vendorads' 26 wins the third round and AdMob's 27 the fourth. AppLovin at
    // 803 is not reached.
    for (size_t i = 0; i < expected.size(); ++i) {
        ads->ShowInterstitial(true, [&] { ++done; });
        Pump(0.2f);
        shown.push_back(OnScreen());
        // Long enough for the ad to close and its replacement to load, so the network is back in
        // the list before the next round.
        PlayOut();
        if (i == 1) {
            EXPECT_EQ(Keys(ads->m_InterAdsList),
                      (KeyList{{26, Net::VENDORADS}, {27, Net::ADMOB}, {803, Net::APPLOVIN}}));
        }
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(done, 4) << "each interstitial's callback runs once, when it closes";
    EXPECT_EQ(Count("sendTrackingAdsInter"), 4);
}

TEST_F(AdsManagerTest, AppLovinIsReachedOnlyWhenNeitherCheaperNetworkIsReady) {
    // An object without a loaded ad is passed over whatever its key, which leaves AppLovin at 803
    // as the pick.
    settings.Behaviour(N::Vendorads, K::Interstitial).fillRate = 0.0;
    settings.Behaviour(N::AdMob, K::Interstitial).fillRate = 0.0;
    Make();
    ads->ShowInterstitial(true);
    Pump(0.2f);
    EXPECT_EQ(OnScreen(), "AppLovin");
}

// An AdMob interstitial's next ad lands some minutes after its show: the penalty stays
// within 15 minutes of the show and is cleared after.
class PenaltyRestTest : public AdsFixture, public ::testing::WithParamInterface<std::pair<double, int>> {};

// AdMob starts at key 2. A new ad that lands 0 or 14 minutes after the show is listed at 2 + 25 =
// 27; after 20 minutes the penalty is gone and the key is 2 again.
TEST_P(PenaltyRestTest, ReListedKeyDependsOnRestSinceShow) {
    const auto [minutes, key] = GetParam();
    settings.Behaviour(N::Vendorads, K::Interstitial).fillRate = 0.0;
    // The slow load leaves a gap between the close and the next ad, in which the clock can be
    // moved before the object is listed again.
    settings.Behaviour(N::AdMob, K::Interstitial).latencyMin = 3.0;
    settings.Behaviour(N::AdMob, K::Interstitial).latencyMax = 3.0;
    Make();
    Pump(3.0f);
    ads->ShowInterstitial(true);
    Pump(5.5f);  // closed; the next load is under way
    ASSERT_FALSE(ads->ADMOB_INTER_OBJ->IsLoaded());
    // This moves the calendar clock without running frames, so the rest grows while the load stays
    // pending.
    eng::Clock::Advance(minutes * 60.0);
    Pump(3.5f);
    ASSERT_TRUE(ads->ADMOB_INTER_OBJ->IsLoaded());
    // -1 would show that the object never came back to the list.
    int found = -1;
    for (const auto& [k, o] : ads->m_InterAdsList)
        if (o == ads->ADMOB_INTER_OBJ) found = k;
    EXPECT_EQ(found, key);
}

INSTANTIATE_TEST_SUITE_P(Minutes, PenaltyRestTest,
                         ::testing::Values(std::pair{0.0, 27}, std::pair{14.0, 27}, std::pair{20.0, 2}));

TEST_F(AdsManagerTest, InterstitialPacing) {
    Make();
    bool called = false;
    // Pacing reads the frozen calendar clock, so these advances alone make up the elapsed time and
    // the pumped frames add nothing.
    eng::Clock::Advance(30);
    ads->ShowInterstitial(false, [&] { called = true; });
    EXPECT_TRUE(called) << "refused: the callback runs at once";
    EXPECT_EQ(ads->m_freePassInter, 1);
    EXPECT_EQ(OnScreen(), "");
    // Passing true skips the pacing check, here and again later in the test.
    EXPECT_TRUE(ads->CanShowInter(true));

    eng::Clock::Advance(31);  // T = start + 61
    ASSERT_TRUE(ads->CanShowInter(false));
    ads->ShowInterstitial(false);
    Pump(0.2f);
    EXPECT_NE(OnScreen(), "");
    PlayOut();

    // The show happened at start + 61. The checks fall 60, 90 and 91 s after it: exactly 90 s is
    // still refused and 91 s is allowed.
    eng::Clock::Advance(60);
    EXPECT_FALSE(ads->CanShowInter(false));
    EXPECT_TRUE(ads->CanShowInter(true));
    eng::Clock::Advance(30);
    EXPECT_FALSE(ads->CanShowInter(false)) << "the interval is strict";
    eng::Clock::Advance(1);
    EXPECT_TRUE(ads->CanShowInter(false));
}

TEST_F(AdsManagerTest, RewardedRequestHoldsBackTheNextInterstitial) {
    Make();
    eng::Clock::Advance(100);
    Outcome o;
    ads->ShowRewardedAds(Record(o));
    // The time is stamped when the rewarded ad is requested, not when it closes. At start + 130 an
    // interstitial would otherwise be due, but only 30 s have passed since the stamp.
    EXPECT_EQ(ads->m_lastShowInter, start.AddSeconds(100));
    PlayOut();
    EXPECT_TRUE(o.success);
    eng::Clock::Advance(30);
    bool called = false;
    ads->ShowInterstitial(false, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(ads->m_freePassInter, 1) << "refused by pacing";
}

// Rewarded outcomes per network: the network is made the only one with a rewarded ad.
enum class Viewer { Watches, Skips, ShowFails };
struct RewardCase {
    N network;
    Viewer viewer;
    bool success;
    AdsManager::AdError error;
};

// The viewer's enum value indexes the name table, so the two must keep the same order. The joined
// name, such as AdMobSkips, has to be unique and free of punctuation for the test framework to
// accept it.
std::string CaseName(const ::testing::TestParamInfo<RewardCase>& info) {
    static const char* viewers[] = {"Watches", "Skips", "ShowFails"};
    return std::string(eng::AdSimNetworkName(info.param.network)) + viewers[static_cast<int>(info.param.viewer)];
}

class RewardedOutcomeTest : public AdsFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedOutcomeTest, CallbackGetsTheNetworksOutcome) {
    const RewardCase c = GetParam();
    // Emptying the other networks forces the pick, since the keys alone would favour Vendorads.
    for (N n : {N::AppLovin, N::AdMob, N::Vendorads})
        if (n != c.network) settings.Behaviour(n, K::Rewarded).fillRate = 0.0;
    if (c.viewer == Viewer::ShowFails) settings.Behaviour(c.network, K::Rewarded).showFailureRate = 1.0;
    Make();
    Outcome o;
    ads->ShowRewardedAds(Record(o));
    Pump(0.5f);
    // AppLovin and AdMob stop game time while their ad is up; Vendorads leaves it running. Audio
    // is paused for all three.
    const bool fullScreenPause = c.network != N::Vendorads;
    if (c.viewer != Viewer::ShowFails) {
        ASSERT_NE(OnScreen(), "");
        EXPECT_EQ(eng::Time::timeScale, fullScreenPause ? 0.0f : 1.0f);
        EXPECT_TRUE(AdsManager::audioPaused);
        if (c.viewer == Viewer::Skips) {
            ASSERT_TRUE(screen().Skip());
        }
    }
    // For a failed show nothing is on screen, and these frames make sure that no second callback
    // follows.
    PlayOut();
    ASSERT_TRUE(o.called);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.success, c.success);
    EXPECT_EQ(o.error, c.error);
    // Time scale, audio and the showing flag must be restored on success, skip and failure alike,
    // or the game would stay frozen or silent after an ad.
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
    EXPECT_FALSE(AdsManager::audioPaused);
    EXPECT_FALSE(ads->m_bIsShowingRewardAds);
    // The network is ready again for the next request.
    Pump(6.0f);
    EXPECT_TRUE(ads->IsRewardAdAvailable());
}

// A skipped ad on AppLovin or AdMob gives no reward but reports no error, so callers have to look
// at the success flag as well. A skip on Vendorads still earns the reward.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedOutcomeTest,
    ::testing::Values(RewardCase{N::AppLovin, Viewer::Watches, true, AdsManager::AdError::NONE},
                      RewardCase{N::AppLovin, Viewer::Skips, false, AdsManager::AdError::NONE},
                      RewardCase{N::AppLovin, Viewer::ShowFails, false, AdsManager::AdError::SHOW_FAIL},
                      RewardCase{N::AdMob, Viewer::Watches, true, AdsManager::AdError::NONE},
                      RewardCase{N::AdMob, Viewer::Skips, false, AdsManager::AdError::NONE},
                      RewardCase{N::AdMob, Viewer::ShowFails, false, AdsManager::AdError::SHOW_FAIL},
                      RewardCase{N::Vendorads, Viewer::Watches, true, AdsManager::AdError::NONE},
                      RewardCase{N::Vendorads, Viewer::Skips, true, AdsManager::AdError::NONE},
                      RewardCase{N::Vendorads, Viewer::ShowFails, false, AdsManager::AdError::SHOW_FAIL}),
    CaseName);

TEST_F(AdsManagerTest, RewardedRequestsThatShowNothing) {
    Make();
    Outcome offline;
    AdsManager::checkInternetImmediatelyNoPing = [](std::function<void(bool)> cb) { cb(false); };
    ads->ShowRewardedAds(Record(offline));
    EXPECT_TRUE(offline.called);
    EXPECT_EQ(offline.error, AdError::NO_INTERNET);
    EXPECT_FALSE(ads->HasShowAdsThisTime()) << "nothing else changes";
    AdsManager::checkInternetImmediatelyNoPing = nullptr;

    Outcome testNoFill;
    // The switch forces a no-fill even though the rewarded ads have loaded.
    ads->isTestNoFill = true;
    ads->ShowRewardedAds(Record(testNoFill));
    EXPECT_EQ(testNoFill.error, AdError::NO_FILL);
    EXPECT_FALSE(testNoFill.success);
    EXPECT_EQ(OnScreen(), "");
}

TEST_F(AdsManagerTest, NoFillRewardedIsOverAndLaterCompletionsLeaveItAlone) {
    for (N n : {N::AppLovin, N::AdMob, N::Vendorads}) settings.Behaviour(n, K::Rewarded).fillRate = 0.0;
    Make();
    Outcome o;
    ads->ShowRewardedAds(Record(o));
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.error, AdError::NO_FILL);
    // A rewarded callback still held after the no-fill would run again when this interstitial
    // closes, making the count 2.
    ads->ShowInterstitial(true);
    PlayOut();
    EXPECT_EQ(o.calls, 1);
}

TEST_F(AdsManagerTest, SecondRewardedRequestWhileOneShowsIsDropped) {
    Make();
    Outcome first, second;
    ads->ShowRewardedAds(Record(first));
    // The first ad must be up before the second request arrives. The second is dropped without any
    // callback, not even an error, so a caller cannot wait on one.
    Pump(0.2f);
    ads->ShowRewardedAds(Record(second));
    PlayOut();
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.success);
    EXPECT_FALSE(second.called);
}

TEST_F(AdsManagerTest, RewardedAvailabilityLooksAtTheRewardedObjects) {
    // Vendorads then has a rewarded ad but no interstitial, so a check that looked at the wrong
    // object would show up here. The next test covers the reverse case.
    settings.Behaviour(N::Vendorads, K::Interstitial).fillRate = 0.0;
    Make();
    EXPECT_FALSE(ads->VENDORADS_INTER_OBJ->IsLoaded());
    EXPECT_TRUE(ads->IsRewardAdAvailable());
}

TEST_F(AdsManagerTest, NoRewardedObjectReadyMeansUnavailableEvenWithInterstitials) {
    for (N n : {N::AppLovin, N::AdMob, N::Vendorads}) settings.Behaviour(n, K::Rewarded).fillRate = 0.0;
    Make();
    EXPECT_TRUE(ads->VENDORADS_INTER_OBJ->IsLoaded());
    EXPECT_FALSE(ads->IsRewardAdAvailable());
}

TEST_F(AdsManagerTest, FailedInterstitialShowsCompleteAndReload) {
    for (N n : {N::AppLovin, N::AdMob}) {
        SCOPED_TRACE(eng::AdSimNetworkName(n));
        // Rebuilding the fixture inside the loop gives the second network a fresh manager and
        // default settings. The framework's own TearDown then closes the last round.
        TearDown();
        SetUp();
        for (N other : {N::AppLovin, N::AdMob, N::Vendorads})
            if (other != n) settings.Behaviour(other, K::Interstitial).fillRate = 0.0;
        settings.Behaviour(n, K::Interstitial).showFailureRate = 1.0;
        Make();
        int called = 0;
        ads->ShowInterstitial(true, [&] { ++called; });
        // The callback has to run even though nothing was shown, or the game would wait for an ad
        // that never closes.
        Pump(0.5f);
        EXPECT_EQ(called, 1);
        // Leaves time for the 0.5 s load that follows the failed show.
        Pump(1.0f);
        EXPECT_TRUE((n == N::AdMob ? ads->ADMOB_INTER_OBJ : ads->APPLOVIN_INTER_OBJ)->IsLoaded())
            << "a new ad was requested";
    }
}

TEST_F(AdsManagerTest, WorkerThreadEventsRunOnTheMainThreadNextFrame) {
    // Without the usual pumping, the test can step to the moment between the worker's event and
    // the main thread's handling of it.
    Make(false);
    ads->InitAds();
    std::thread::id eventThread;
    // Starts as true so that a handler that never ran would fail the check below.
    bool loadedSeenByWorker = true;
    ads->Admob_interAds->OnAdLoaded += [&] {
        eventThread = std::this_thread::get_id();
        loadedSeenByWorker = ads->ADMOB_INTER_OBJ->isLoaded;
    };
    // The 0.6 s frame makes the 0.5 s load due, and the wait lets the worker raise its event. No
    // further frame has run yet, so the queued work is still pending.
    eng::PlayerLoop::RunFrame(0.6f);
    eng::AdSimulator::WaitForWorker();
    EXPECT_NE(eventThread, std::thread::id());
    EXPECT_NE(eventThread, std::this_thread::get_id());
    EXPECT_FALSE(loadedSeenByWorker) << "the SDK thread touches no state";
    EXPECT_FALSE(ads->ADMOB_INTER_OBJ->isLoaded);
    EXPECT_GT(AdsManager::ExecuteOnMainThread.Count(), 0u);
    // The frame's length does not matter here; running one is what drains the queue.
    eng::PlayerLoop::RunFrame(0.01f);
    EXPECT_TRUE(ads->ADMOB_INTER_OBJ->isLoaded);
    EXPECT_EQ(AdsManager::ExecuteOnMainThread.Count(), 0u);
}

TEST_F(AdsManagerTest, ListOperationsOnBadInputLogAndYieldNothing) {
    // No ad has been loaded at this point, so the lookup has nothing ready to return and gives
    // null.
    Make(false);
    ads->AddAdsDisplayObj(AdsType::INTER, nullptr);
    // Index 5 into an empty placement list checks that the constructor falls back to an empty
    // placement and does not read out of range.
    auto stray = std::make_shared<AdsDisplayObj>(std::make_shared<AdsNetworkObj>(), std::vector<AdsPlacementObj>{}, 5,
                                                 true, 0, 0);
    ads->RemoveAdsDisplayObj(AdsType::INTER, stray);
    EXPECT_TRUE(Logged("AddAdsDisplayObj"));
    EXPECT_TRUE(Logged("RemoveAdsDisplayObj"));
    EXPECT_EQ(ads->GetAdsDisplayObj(AdsType::INTER), nullptr);
    EXPECT_EQ(stray->adsPlacement.placement, "") << "an index outside the list gives an empty placement";
}

TEST(AdsDisplayObjTest, PlacementRotation) {
    std::vector<AdsPlacementObj> three = {{"a", 0}, {"b", 0}, {"c", 0}};
    AdsDisplayObj o(std::make_shared<AdsNetworkObj>(), three, 0, false, 0, 0);
    // The object starts at index 0, so the first step gives b. The argument says whether the
    // present placement was shown: false moves on, true stays put, except at the last entry, where
    // both go back to a.
    EXPECT_EQ(o.NextPlacement(false).placement, "b");
    EXPECT_EQ(o.NextPlacement(true).placement, "b") << "a shown placement stays unless it is the last";
    EXPECT_EQ(o.NextPlacement(false).placement, "c");
    EXPECT_EQ(o.NextPlacement(true).placement, "a");
    EXPECT_EQ(o.NextPlacement(false).placement, "b");
    EXPECT_EQ(o.NextPlacement(false).placement, "c");
    EXPECT_EQ(o.NextPlacement(false).placement, "a") << "wraps after the last";

    // A forced change counts against the network after failed reloads. It also zeroes the reload
    // count, so the next attempt gets its full number of retries.
    o.RecordForceChangeNetwork();
    EXPECT_EQ(o.noShownCount, 0) << "no reloads, no count";
    o.RecordReloadFailed();
    o.RecordReloadFailed();
    o.RecordReloadFailed();
    EXPECT_TRUE(o.IsHitMaxReload());
    o.RecordForceChangeNetwork();
    EXPECT_EQ(o.noShownCount, 1);
    EXPECT_EQ(o.reloadCount, 0);
}

class AdsDevBuildTest : public AdsFixture {
protected:
    // The arguments are read during the base SetUp, so setting them afterwards would leave a
    // release configuration.
    void SetUp() override {
        extraArgs_ = {"--headless", "--dev"};
        AdsFixture::SetUp();
    }
};

TEST_F(AdsDevBuildTest, AppLovinLoadsListWithoutTheSdk) {
    // No AppLovin interstitial can fill, so the loaded state must come from the development build
    // itself.
    settings.Behaviour(N::AppLovin, K::Interstitial).fillRate = 0.0;
    Make();
    EXPECT_TRUE(ads->APPLOVIN_INTER_OBJ->IsLoaded());
    EXPECT_TRUE(ads->APPLOVIN_REWARD_OBJ->IsLoaded());
}

TEST_F(AdsDevBuildTest, CommaAndSlashToggleTheTestSwitches) {
    Make();
    eng::Input::FeedKey(eng::KeyCode::Comma, true);
    eng::Input::FeedKey(eng::KeyCode::Slash, true);
    // Key presses are read during a frame, so one has to run before the switches change.
    Step(1);
    EXPECT_TRUE(ads->isTestNoFill);
    EXPECT_TRUE(ads->isTestNative);
    Outcome o;
    ads->ShowRewardedAds(Record(o));
    EXPECT_EQ(o.error, AdError::NO_FILL);
}

TEST_F(AdsManagerTest, TestKeysDoNothingInReleaseBuilds) {
    Make();
    // The same key press without the development argument, so players cannot turn on the no-fill
    // switch.
    eng::Input::FeedKey(eng::KeyCode::Comma, true);
    Step(1);
    EXPECT_FALSE(ads->isTestNoFill);
}

}  // namespace
