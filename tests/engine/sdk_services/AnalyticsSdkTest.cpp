/*
 * Checks what the three analytics SDKs accept, refuse and write to their outboxes. The suites
 * share one fixture under different names: a test calls an SDK, then reads the stored events with
 * Recorded and the messages with Logged. Settings changed in a test take effect through Apply. The
 * cases sit mostly on both sides of a limit, and the record counts prove that refused calls leave
 * nothing behind. AppsFlyer adds an order of its own: events are accepted after initSDK but
 * recorded only after startSDK, and the conversion callback waits for the main thread to be
 * pumped.
 */
#include <gtest/gtest.h>

#include "tests/engine/sdk_services/ServicesTestSupport.h"

namespace {

using namespace eng;

using GameAnalyticsTest = ServicesTest;
using FirebaseAnalyticsTest = ServicesTest;
using AppsFlyerTest = ServicesTest;

TEST_F(GameAnalyticsTest, NothingIsAcceptedBeforeInitializeAndBadKeysDoNotInitialize) {
    EXPECT_FALSE(GameAnalytics::NewDesignEvent("early"));
    EXPECT_TRUE(Logged("rejected design event early: the SDK is not initialized"));
    // The second key is 40 valid hex digits, so it is the short first key that makes this call
    // fail. The next call turns it round, with a good first key and a bad second one.
    EXPECT_FALSE(GameAnalytics::Initialize("short", std::string(40, 'b')));
    EXPECT_FALSE(GameAnalytics::Initialize(std::string(32, 'a'), std::string(40, 'z')));  // not hex
    EXPECT_FALSE(GameAnalytics::IsInitialized());
    // A rejected key must not leak through the error message either, so every log line is searched
    // for it.
    for (const auto& l : logs) EXPECT_EQ(l.find(std::string(40, 'b')), std::string::npos) << "a key was logged";
    EXPECT_TRUE(GameAnalytics::Initialize());  // the settings' keys
    // The event sent before initialization was dropped, not queued: it does not turn up once the
    // SDK is ready.
    EXPECT_TRUE(Recorded(AnalyticsOutbox::GameAnalytics).empty());
}

// An id is one to five parts separated by colons, each with 1 to 64 characters from a limited set.
// The table tries each rule from both sides, so changing a limit in the SDK means changing the
// cases here.
TEST_F(GameAnalyticsTest, DesignEventIdsFollowTheServiceRules) {
    ASSERT_TRUE(GameAnalytics::Initialize());
    const std::string p64(64, 'x');
    struct Case {
        std::string id;
        bool ok;
    } cases[] = {
        {"Map One", true},
        {"a:b:c:d:e", true},
        {"a:b:c:d:e:f", false},  // six parts
        {p64, true},
        {p64 + "x", false},      // a part of 65
        {"ok:" + p64 + "y", false},
        {"level_completed_3_time", true},
        {"(fun)!?.-_ 1", true},
        {"bad/slash", false},
        {"emoji\xC3\xA9", false},
        {"", false},
        {"a::b", false},         // an empty part
    };
    int accepted = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(GameAnalytics::NewDesignEvent(c.id, 1.0f), c.ok) << c.id;
        // Adding the bool counts the cases that should pass, five of the twelve. The outbox must
        // hold exactly that many, which shows that refused ids are not stored.
        accepted += c.ok;
    }
    EXPECT_EQ(Recorded(AnalyticsOutbox::GameAnalytics).size(), static_cast<size_t>(accepted));
    EXPECT_TRUE(Logged("more than 5 parts"));
    EXPECT_TRUE(Logged("longer than 64 characters"));
}

TEST_F(GameAnalyticsTest, ProgressionResourceAndAdEventsAreRecordedWithTheirFields) {
    ASSERT_TRUE(GameAnalytics::Initialize());
    EXPECT_TRUE(GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, "level_4", "", "", 7));
    // The levels must be filled from the first on: leaving out both 02 and 03 is fine, as in the
    // call above, but a gap is not.
    EXPECT_FALSE(GameAnalytics::NewProgressionEvent(GAProgressionStatus::Start, "w", "", "x"));  // 03 without 02
    EXPECT_TRUE(GameAnalytics::NewResourceEvent(GAResourceFlowType::Source, "Gold", 5, "shop", "skin_1"));
    // From here on only Gold is a known currency, so the Gem event fails on its currency and the
    // next Gold event can only fail on its amount of zero.
    settings.gameAnalyticsResourceCurrencies = {"Gold"};
    Apply();
    EXPECT_FALSE(GameAnalytics::NewResourceEvent(GAResourceFlowType::Sink, "Gem", 5, "shop", "skin_1"));
    EXPECT_FALSE(GameAnalytics::NewResourceEvent(GAResourceFlowType::Sink, "Gold", 0, "shop", "skin_1"));
    EXPECT_TRUE(GameAnalytics::NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, "", ""));

    const auto rec = Recorded(AnalyticsOutbox::GameAnalytics);
    // Six calls were made and three refused, so the records are the progression, the resource and
    // the ad event, in the order of the calls.
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0]["kind"], "progression");
    EXPECT_EQ(rec[0]["status"], "Complete");
    EXPECT_EQ(rec[0]["progression01"], "level_4");
    EXPECT_EQ(rec[0]["score"], 7);
    EXPECT_EQ(rec[1]["flowType"], "Source");
    EXPECT_EQ(rec[2]["adType"], "Interstitial");
    // An empty SDK name is accepted and stored as an empty string.
    EXPECT_EQ(rec[2]["adSdkName"], "");
}

TEST_F(FirebaseAnalyticsTest, EventNamesAndParametersFollowTheServiceLimits) {
    const std::string n40 = "a" + std::string(39, 'b');
    std::vector<Parameter> p25, p26;
    // The first 25 parameters, p0 to p24, go to p25 and the last one to p26. The insert below then
    // puts the 25 in front of it, which makes p26 one parameter too long.
    for (int i = 0; i < 26; ++i) (i < 25 ? p25 : p26).emplace_back("p" + std::to_string(i), i);
    p26.insert(p26.begin(), p25.begin(), p25.end());
    struct Case {
        const char* what;
        std::string name;
        std::vector<Parameter> params;
        bool ok;
    } cases[] = {
        {"plain", "map_one", {}, true},
        {"40 characters", n40, {}, true},
        {"41 characters", n40 + "c", {}, false},
        {"starts with a digit", "1st", {}, false},
        {"space", "map one", {}, false},
        {"firebase_ prefix", "firebase_x", {}, false},
        {"google_ prefix", "google_x", {}, false},
        {"ga_ prefix", "ga_x", {}, false},
        {"reserved name", "session_start", {}, false},
        {"25 parameters", "many", p25, true},
        {"26 parameters", "many", p26, false},
        {"100-character text", "txt", {{"s", std::string(100, 'x')}}, true},
        {"101-character text", "txt", {{"s", std::string(101, 'x')}}, false},
        {"reserved parameter prefix", "ev", {{"ga_x", 1}}, false},
        {"parameter name starting with _", "ev", {{"_x", 1}}, false},
    };
    size_t accepted = 0;
    for (const auto& c : cases) {
        // The label is printed on failure because several cases share an event name, such as
        // "many" and "txt".
        EXPECT_EQ(FirebaseAnalytics::LogEvent(c.name, c.params), c.ok) << c.what;
        accepted += c.ok;
    }
    // Four of the fifteen cases should pass, and only those may be in the outbox.
    EXPECT_EQ(Recorded(AnalyticsOutbox::Firebase).size(), accepted);
    EXPECT_TRUE(Logged("reserved prefix \"firebase_\""));
}

TEST_F(FirebaseAnalyticsTest, CollectionSwitchUserPropertiesAndSessionTimeout) {
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    // An event logged while collection is off is lost for good. Switching it on again does not
    // bring it back, as the count of two records below shows.
    EXPECT_FALSE(FirebaseAnalytics::LogEvent("quiet"));
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    FirebaseAnalytics::SetSessionTimeoutDuration(1800);
    EXPECT_TRUE(FirebaseAnalytics::SetUserProperty("store", "gplay"));
    EXPECT_FALSE(FirebaseAnalytics::SetUserProperty("user_id", "x"));                  // reserved
    // The limits are 36 characters for a value and 24 for a name, and both calls go one over. The
    // earlier "gplay" stays the only property recorded.
    EXPECT_FALSE(FirebaseAnalytics::SetUserProperty("store", std::string(37, 'x')));  // value too long
    EXPECT_FALSE(FirebaseAnalytics::SetUserProperty(std::string(25, 'a'), "x"));      // name too long
    EXPECT_TRUE(FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventLevelStart,
                                            {{FirebaseAnalytics::ParameterCharacter, "main"},
                                             {FirebaseAnalytics::ParameterLevel, 3}}));
    const auto rec = Recorded(AnalyticsOutbox::Firebase);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0]["kind"], "user_property");
    EXPECT_EQ(rec[0]["value"], "gplay");
    EXPECT_EQ(rec[1]["name"], "level_start");
    EXPECT_EQ(rec[1]["parameters"]["character"], "main");
    EXPECT_EQ(rec[1]["parameters"]["level"], 3);
    EXPECT_EQ(rec[1]["sessionTimeout"], 1800.0);
}

// Collects the conversion callbacks so that a test can check when they arrive as well as what they
// carry. The SDK gets a raw pointer to it, so it must live until the last pump. The app-open
// callbacks play no part here and are left empty.
class Receiver : public IAppsFlyerConversionData {
public:
    void onConversionDataSuccess(const std::string& d) override { success.push_back(d); }
    void onConversionDataFail(const std::string& e) override { fail.push_back(e); }
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}
    std::vector<std::string> success, fail;
};

TEST_F(AppsFlyerTest, EventsWaitForStartAndAnOrganicInstallIsReported) {
    Receiver r;
    AppsFlyer::initSDK("", "app", &r);
    EXPECT_FALSE(AppsFlyer::sendEvent("af_ad_view", {{"af_adrev_ad_type", "banner"}}));
    EXPECT_TRUE(Logged("without a developer key"));

    AppsFlyer::initSDK("testDevKey", "app", &r);
    // True means accepted, not recorded: the event is held until startSDK. The banner event sent
    // without a key was refused, so it is not among the held ones.
    EXPECT_TRUE(AppsFlyer::sendEvent("af_ad_view", {{"af_adrev_ad_type", "interstitial"}}));
    // A name of 46 characters is one over the limit of 45.
    EXPECT_FALSE(AppsFlyer::sendEvent(std::string(46, 'e'), {}));
    EXPECT_TRUE(Recorded(AnalyticsOutbox::AppsFlyer).empty());  // held until started
    AppsFlyer::startSDK();
    const auto rec = Recorded(AnalyticsOutbox::AppsFlyer);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0]["name"], "af_ad_view");
    EXPECT_EQ(rec[0]["values"]["af_adrev_ad_type"], "interstitial");

    EXPECT_TRUE(r.success.empty());  // delivered on the main thread, not inside startSDK
    MainThread::Pump();
    ASSERT_EQ(r.success.size(), 1u);
    const auto data = nlohmann::json::parse(r.success[0]);
    EXPECT_EQ(data["af_status"], "Organic");
    EXPECT_EQ(data["is_first_launch"], true);
    for (const auto& l : logs) EXPECT_EQ(l.find("testDevKey"), std::string::npos) << "the developer key was logged";
}

TEST_F(AppsFlyerTest, TheUninstallTokenIsKeptButRecordedOnlyRedacted) {
    AppsFlyer::initSDK("testDevKey", "app", nullptr);
    AppsFlyer::startSDK();
    // Six harmless characters followed by 18 that must not appear, 24 in all. The stored record
    // may show the first six and the length, while uninstallToken still returns the whole value.
    const std::string token = "abcdefSECRETSECRETSECRET";
    AppsFlyer::updateServerUninstallToken(token);
    EXPECT_EQ(AppsFlyer::uninstallToken(), token);
    const auto rec = Recorded(AnalyticsOutbox::AppsFlyer);
    ASSERT_EQ(rec.size(), 1u);
    const std::string stored = rec[0].dump();
    EXPECT_EQ(stored.find("SECRET"), std::string::npos);
    EXPECT_NE(stored.find("abcdef"), std::string::npos);
    EXPECT_NE(stored.find("24 characters"), std::string::npos);
}

}  // namespace
