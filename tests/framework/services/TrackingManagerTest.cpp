/*
 * Sends events through the tracking manager and the Facebook manager and checks what each
 * analytics service recorded. A typical test notes how many records a service holds, makes a call,
 * and looks at the later records through Since, so the start-up events do not get in the way.
 * Firebase readiness is switched by hand through the dependency status, and physics steps drive
 * the queues, one event a step. The Facebook tests use the plain fixture, so they decide
 * themselves when the SDK becomes ready.
 */
#include "tests/engine/platform_web/LocalServer.h"
#include "tests/framework/services/ServicesFrameworkTest.h"

namespace {

using eng::AnalyticsOutbox;

class TrackingManagerTest : public ServicesFrameworkTest {
protected:
    void SetUp() override {
        ServicesFrameworkTest::SetUp();
        tracking = TrackingManager::Ins();
        tracking->InitTracking();
        eng::FB::Update();  // the social SDK finishes its start
        // Set by hand, without running the Firebase start. The step that follows gives waiting
        // events a turn before a test takes its first count.
        FirebaseManager::Ins()->firebase_dependencyStatus = eng::DependencyStatus::Available;
        PhysicsStep();
    }
    // Events recorded since the set-up.
    std::vector<nlohmann::json> Since(const std::string& service, size_t skip) {
        auto all = Recorded(service);
        // The skip is capped at the size, so a list shorter than expected gives an empty result
        // and not an iterator past the end.
        return std::vector<nlohmann::json>(all.begin() + static_cast<long>(std::min(skip, all.size())), all.end());
    }
    size_t Count(const std::string& service) { return Recorded(service).size(); }

    TrackingManager* tracking = nullptr;
};

TEST_F(TrackingManagerTest, InitTrackingStartsTheServicesAndQuitEndsTheGame) {
    EXPECT_TRUE(eng::GameAnalytics::IsInitialized());
    EXPECT_TRUE(eng::AppsFlyer::isStarted());
    // Read from the very first record and not through Since, because the events under test were
    // sent during the set-up.
    const auto ga = Recorded(AnalyticsOutbox::GameAnalytics);
    ASSERT_FALSE(ga.empty());
    EXPECT_EQ(ga[0]["status"], "Start");
    EXPECT_EQ(ga[0]["progression01"], "game");
    const auto fb = Recorded(AnalyticsOutbox::Facebook);
    ASSERT_GE(fb.size(), 2u);
    EXPECT_EQ(fb[0]["kind"], "activate_app");
    EXPECT_EQ(fb[1]["name"], "Start Game");

    tracking->OnApplicationQuit();
    EXPECT_EQ(Recorded(AnalyticsOutbox::GameAnalytics).back()["progression01"], "Game End");
}

TEST_F(TrackingManagerTest, GenericSendsUseEachServicesOwnName) {
    // GameAnalytics and Facebook get the same name, while Firebase gets it in lower case with
    // underscores: "Map One" becomes "map_one". A text value is joined to the name, as in
    // "Bonus_Gold", and the number sent is then 1.
    struct Case {
        std::function<void()> send;
        std::string gaAndFbName;
        std::string faName;
        // An int, also for the 64-bit completion time: 2^32 + 7 arrives as 7, because the low 32
        // bits are what is left.
        int value;
    } cases[] = {
        {[&] { tracking->sendTracking("Map One", 3); }, "Map One", "map_one", 3},
        {[&] { tracking->sendTracking("Bonus", std::string("Gold")); }, "Bonus_Gold", "bonus_gold", 1},
        {[&] { tracking->sendTrackingMapAndRank("Big Hill", 2); }, "map_big_hill_2", "map_big_hill_2", 1},
        {[&] { tracking->sendTrackingMapAndScore("Big Hill", 40); }, "map_big_hill", "map_big_hill", 40},
        {[&] { tracking->sendTrackingLevelCompleteTime(3, (int64_t{1} << 32) + 7); }, "level_completed_3_time",
         "level_completed_3_time", 7},
        {[&] { tracking->sendTrackingAdsBannerNoFill(); }, "banner_no_fill", "banner_no_fill", 1},
    };
    for (const auto& c : cases) {
        // Counted again for each case, so the size of 1 below covers this call alone.
        const size_t ga0 = Count(AnalyticsOutbox::GameAnalytics), fb0 = Count(AnalyticsOutbox::Facebook),
                     fa0 = Count(AnalyticsOutbox::Firebase);
        c.send();
        const auto ga = Since(AnalyticsOutbox::GameAnalytics, ga0);
        const auto fb = Since(AnalyticsOutbox::Facebook, fb0);
        const auto fa = Since(AnalyticsOutbox::Firebase, fa0);
        // Fatal, because the checks below index the first element.
        ASSERT_EQ(ga.size(), 1u) << c.gaAndFbName;
        ASSERT_EQ(fb.size(), 1u) << c.gaAndFbName;
        ASSERT_EQ(fa.size(), 1u) << c.gaAndFbName;
        EXPECT_EQ(ga[0]["eventId"], c.gaAndFbName);
        EXPECT_EQ(ga[0]["value"], c.value);
        EXPECT_EQ(fb[0]["name"], c.gaAndFbName);
        EXPECT_EQ(fb[0]["valueToSum"], c.value);
        EXPECT_EQ(fa[0]["name"], c.faName);
        EXPECT_EQ(fa[0]["parameters"]["value"], c.value);
    }
}

TEST_F(TrackingManagerTest, LevelEventsReachEveryService) {
    const size_t ga0 = Count(AnalyticsOutbox::GameAnalytics), fb0 = Count(AnalyticsOutbox::Facebook),
                 fa0 = Count(AnalyticsOutbox::Firebase);
    tracking->sendTrackingLevelFailed(4);
    // The second argument, 12, is the score that GameAnalytics receives.
    tracking->sendTrackingLevelComplete(5, 12);
    const auto ga = Since(AnalyticsOutbox::GameAnalytics, ga0);
    const auto fb = Since(AnalyticsOutbox::Facebook, fb0);
    const auto fa = Since(AnalyticsOutbox::Firebase, fa0);
    ASSERT_EQ(ga.size(), 2u);
    EXPECT_EQ(ga[0]["status"], "Fail");
    EXPECT_EQ(ga[0]["progression01"], "level_4");
    EXPECT_EQ(ga[1]["status"], "Complete");
    EXPECT_EQ(ga[1]["score"], 12);
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_EQ(fb[0]["name"], "Level Fail");
    // The Facebook key differs by event: "level" for a failure, "fb_level" for an achieved level.
    EXPECT_EQ(fb[0]["parameters"]["level"], 4);
    EXPECT_EQ(fb[1]["name"], "fb_mobile_level_achieved");
    EXPECT_EQ(fb[1]["parameters"]["fb_level"], 5);
    ASSERT_EQ(fa.size(), 2u);
    EXPECT_EQ(fa[0]["name"], "level_end");
    // The call passes just the level; the character is filled in as "main".
    EXPECT_EQ(fa[0]["parameters"]["character"], "main");
    EXPECT_EQ(fa[0]["parameters"]["level"], 4);
    EXPECT_EQ(fa[1]["name"], "level_up");
}

TEST_F(TrackingManagerTest, AdEventsCarryTheLastRewardedNetworkAndOnlyViewsReachAttribution) {
    const size_t af0 = Count(AnalyticsOutbox::AppsFlyer), ga0 = Count(AnalyticsOutbox::GameAnalytics),
                 fa0 = Count(AnalyticsOutbox::Firebase);
    tracking->sendTrackingAdsInter();  // before any rewarded video
    // Set between two interstitials: the first reports an empty ad_sdk and the second reports this
    // name.
    tracking->SetCurrentAdSdk("APPLOVIN");
    tracking->sendTrackingAdsRewarded();
    tracking->sendTrackingAdsInter();
    tracking->sendTrackingAdsBanner();
    tracking->sendTrackingAdsNative();
    tracking->sendTrackingAdsInterNoFill();
    tracking->sendTrackingAdsRewardedNoFill();
    tracking->sendTrackingAdsNativeNoFill();

    const auto fa = Since(AnalyticsOutbox::Firebase, fa0);
    ASSERT_GE(fa.size(), 3u);
    EXPECT_EQ(fa[0]["name"], "ad_shown_interstitial");
    EXPECT_EQ(fa[0]["parameters"]["ad_sdk"], "");
    EXPECT_EQ(fa[1]["name"], "rewarded_reward");
    EXPECT_EQ(fa[2]["parameters"]["ad_sdk"], "APPLOVIN");
    const auto ga = Since(AnalyticsOutbox::GameAnalytics, ga0);
    // Index 1 is the rewarded video and index 2 the second interstitial; index 0 was sent before
    // the network was known.
    EXPECT_EQ(ga[1]["adAction"], "RewardReceived");
    EXPECT_EQ(ga[2]["adSdkName"], "APPLOVIN");

    std::vector<std::string> views;
    for (const auto& e : Since(AnalyticsOutbox::AppsFlyer, af0)) {
        EXPECT_EQ(e["name"], "af_ad_view");
        views.push_back(e["values"]["af_adrev_ad_type"]);
    }
    // Four of the eight calls show up here. The rewarded video and the three no-fill calls leave
    // no AppsFlyer record.
    EXPECT_EQ(views, (std::vector<std::string>{"interstitial", "interstitial", "banner", "native"}));
}

TEST_F(TrackingManagerTest, AdOperationsCanBeCalledByName) {
    struct Case {
        const char* op;
        const char* faName;
    } cases[] = {
        {"sendTrackingAdsInter", "ad_shown_interstitial"},   {"sendTrackingAdsRewarded", "rewarded_reward"},
        {"sendTrackingAdsBanner", "banner_shown"},           {"sendTrackingAdsNative", "native_shown"},
        {"sendTrackingAdsInterNoFill", "interstitial_no_fill"}, {"sendTrackingAdsRewardedNoFill", "rewarded_no_fill"},
        {"sendTrackingAdsBannerNoFill", "banner_no_fill"},   {"sendTrackingAdsNativeNoFill", "native_no_fill"},
    };
    for (const auto& c : cases) {
        const size_t fa0 = Count(AnalyticsOutbox::Firebase);
        EXPECT_TRUE(tracking->TrackByName(c.op)) << c.op;
        const auto fa = Since(AnalyticsOutbox::Firebase, fa0);
        ASSERT_EQ(fa.size(), 1u) << c.op;
        EXPECT_EQ(fa[0]["name"], c.faName);
    }
    // A real method of the manager, but not one that can be called by name: the answer is false
    // and one line is logged.
    EXPECT_FALSE(tracking->TrackByName("sendTrackingLevelStart"));
    EXPECT_EQ(CountLogs("no operation named sendTrackingLevelStart"), 1u);
}

TEST_F(TrackingManagerTest, CurrencyEventsNameTheCurrency) {
    const size_t fb0 = Count(AnalyticsOutbox::Facebook), fa0 = Count(AnalyticsOutbox::Firebase);
    tracking->sendTrackingCurrencyEarn("Gold", 25, "reward", "bonus_map");
    tracking->sendTrackingSpendGem("skin_2", 3);
    const auto fb = Since(AnalyticsOutbox::Facebook, fb0);
    // One record for two calls: spending gems sends nothing to Facebook, while Firebase gets both
    // events.
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0]["name"], "Currency Earned");
    EXPECT_EQ(fb[0]["parameters"]["name"], "Gold");
    // The JSON library compares numbers by value, so this holds whether 25 was stored as an
    // integer or a float.
    EXPECT_EQ(fb[0]["parameters"]["value"], 25.0);
    const auto fa = Since(AnalyticsOutbox::Firebase, fa0);
    ASSERT_EQ(fa.size(), 2u);
    EXPECT_EQ(fa[0]["name"], "earn_virtual_currency");
    EXPECT_EQ(fa[0]["parameters"]["virtual_currency_name"], "Gold");
    EXPECT_EQ(fa[1]["parameters"]["item_name"], "skin_2");
    // The method supplies the currency name; the caller gives just the item and the amount.
    EXPECT_EQ(fa[1]["parameters"]["virtual_currency_name"], "Gem");
}

TEST_F(TrackingManagerTest, FirebaseEventsBeforeTheServicesAreAvailableAreDropped) {
    FirebaseManager::Ins()->firebase_dependencyStatus = eng::DependencyStatus::UnavailableOther;
    const size_t fa0 = Count(AnalyticsOutbox::Firebase);
    tracking->sendTracking("early", 1);
    tracking->sendTrackingLevelStart(1);
    FirebaseManager::Ins()->firebase_dependencyStatus = eng::DependencyStatus::Available;
    // Five steps with the services available would let out anything that had been held back.
    // Direct sends are lost, unlike events put in with AddScheduledTracking, which wait.
    PhysicsStep(5);
    EXPECT_EQ(Count(AnalyticsOutbox::Firebase), fa0);
}

TEST_F(TrackingManagerTest, TheScheduledQueueNeverStallsBehindANonFirebaseEvent) {
    FirebaseManager::Ins()->firebase_dependencyStatus = eng::DependencyStatus::UnavailableOther;
    const size_t ga0 = Count(AnalyticsOutbox::GameAnalytics), fa0 = Count(AnalyticsOutbox::Firebase);
    tracking->AddScheduledTracking({TRACKING_TYPE::NORMAL, "plain", ""});
    // The value is given as text and reaches GameAnalytics as the number 2.
    tracking->AddScheduledTracking({TRACKING_TYPE::GAMEANALYTICS, "scheduled_ga", "2"});
    tracking->AddScheduledTracking({TRACKING_TYPE::FIREBASE, "Sched Fire", "x"});
    tracking->AddScheduledTracking({TRACKING_TYPE::GAMEANALYTICS, "after_fire", ""});
    PhysicsStep();  // one per physics step: NORMAL dropped with a line
    EXPECT_EQ(tracking->scheduledTracking.size(), 3u);
    EXPECT_EQ(CountLogs("dropped scheduled event plain"), 1u);
    PhysicsStep();
    ASSERT_EQ(Since(AnalyticsOutbox::GameAnalytics, ga0).size(), 1u);
    EXPECT_EQ(Since(AnalyticsOutbox::GameAnalytics, ga0)[0]["value"], 2.0);
    PhysicsStep(3);  // the Firebase event waits for the services
    // The Firebase event and "after_fire" remain. The queue keeps its order, so an event behind a
    // waiting Firebase event waits too.
    EXPECT_EQ(tracking->scheduledTracking.size(), 2u);
    FirebaseManager::Ins()->firebase_dependencyStatus = eng::DependencyStatus::Available;
    PhysicsStep();
    const auto fa = Since(AnalyticsOutbox::Firebase, fa0);
    ASSERT_EQ(fa.size(), 1u);
    EXPECT_EQ(fa[0]["name"], "sched_fire");
    // The name is changed to Firebase form, but the text value is passed on as it was.
    EXPECT_EQ(fa[0]["parameters"]["value"], "x");
    PhysicsStep();
    // The fourth event, with its empty value, has left the queue as well.
    EXPECT_TRUE(tracking->scheduledTracking.empty());
}

using FBManagerTest = ServicesFrameworkTest;

TEST_F(FBManagerTest, EventsBeforeInitialisationReachTheSdkInOrderOnePerPhysicsStep) {
    FBManager* fb = FBManager::Ins();  // starts the SDK; it completes later
    fb->LogAppEvent("one", 1);
    fb->LogAppEvent("two", FBManager::Parameters{{"key", "v"}});
    fb->LogAppEvent("three", 3);
    // Steps taken before the SDK is ready send nothing and lose nothing; the three events stay
    // queued.
    PhysicsStep(3);
    EXPECT_TRUE(Recorded(AnalyticsOutbox::Facebook).empty());
    auto names = [&] {
        std::vector<std::string> out;
        // Keeps app events alone, which leaves out the activation record.
        for (const auto& e : Recorded(AnalyticsOutbox::Facebook))
            if (e["kind"] == "app_event") out.push_back(e["name"]);
        return out;
    };
    eng::FB::Update();  // ready: its own "Start Game" goes straight through
    EXPECT_EQ(names(), std::vector<std::string>{"Start Game"});
    PhysicsStep();
    EXPECT_EQ(names(), (std::vector<std::string>{"Start Game", "one"}));
    PhysicsStep();
    EXPECT_EQ(names(), (std::vector<std::string>{"Start Game", "one", "two"}));
    // More steps than events are left, which also shows that nothing is sent twice.
    PhysicsStep(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"Start Game", "one", "two", "three"}));
    // Index 3 in the full record list is "two", because the activation record left out by names()
    // comes first.
    EXPECT_EQ(Recorded(AnalyticsOutbox::Facebook)[3]["parameters"]["key"], "v");
}

TEST_F(FBManagerTest, PictureHelpersAndLogin) {
    // An answer without a picture gives an empty string and does not throw.
    EXPECT_EQ(FBManager::DeserializePictureURL(nlohmann::json{{"id", "1"}}), "");
    EXPECT_EQ(FBManager::DeserializePictureURL(nlohmann::json{{"picture", {{"data", {{"url", "http://p"}}}}}}),
              "http://p");

    // A manager placed in the scene with its login button assigned.
    auto* button = eng::GameObject::Create("LoginButton")->AddComponent<eng::Button>();
    // Detached, so that the button can be assigned before Awake runs.
    auto managers = eng::GameObject::CreateDetached("Managers");
    FBManager* fb = managers->AddComponent<FBManager>();
    fb->fbButton = button;
    eng::GameObject::Adopt(std::move(managers));  // Awake runs here, with the button assigned
    // The component in the scene has become the singleton, so Ins() does not create a second
    // manager.
    ASSERT_EQ(FBManager::Ins(), fb);
    int logins = 0;
    fb->LoginSuccessCallback([&] { ++logins; });
    eng::FB::Update();
    button->Press();
    PhysicsStep();
    EXPECT_TRUE(fb->IsLogin());
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(fb->HavePublishActions());

    // Refused because it does not have the form of a profile id; the refusal is seen as a log
    // line.
    fb->GetFBProfiePicWithID("../../etc", [](FBManager::Texture) {});
    EXPECT_EQ(CountLogs("Not a profile id"), 1u);

    // The argument says whether the game is shown, so false hides it and stops time, and true
    // brings the time scale back to 1.
    eng::FB::SimulateHideGame(false);  // the SDK covers the game
    EXPECT_EQ(eng::Time::timeScale, 0.0f);
    eng::FB::SimulateHideGame(true);
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
}

TEST_F(FBManagerTest, AFriendPictureIsFetchedFromTheAddressTheGraphAnswers) {
    testing_support::LocalServer server;
    server.server.Get("/pal.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("PNGDATA", "image/png");
    });
    server.Start();
    // "/none" has no route on the server, so the picture of friend 43 answers with 404.
    settings.facebookTestUser.friends = {{"42", "Pal", server.Url("/pal.png")}, {"43", "Ghost", server.Url("/none")}};
    // Comes before the first Ins(), so the test user is in place when the SDK starts.
    Apply();
    FBManager* fb = FBManager::Ins();
    eng::FB::Update();
    FBManager::Texture got;
    fb->LoadFriendImgFromID("42", [&](FBManager::Texture t) { got = t; });
    // The callback needs several frames: the picture address is looked up first and the picture
    // itself is then fetched from the server.
    ASSERT_TRUE(StepUntil([&] { return got != nullptr; }));
    // The texture holds the bytes of the response as they came; no image is decoded.
    EXPECT_EQ(*got, "PNGDATA");

    bool called = false;
    fb->LoadFriendImgFromID("43", [&](FBManager::Texture) { called = true; });
    // The log line marks the end of the failed fetch. Checking the flag earlier would prove
    // nothing, as the callback could still be on its way.
    ASSERT_TRUE(StepUntil([&] { return CountLogs("/none|HTTP 404") == 1; }));
    EXPECT_FALSE(called);
}

}  // namespace
