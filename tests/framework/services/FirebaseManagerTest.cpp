/*
 * Tests the start-up of the Firebase services and what hangs on it: remote config values with
 * their local copies, the forced update rule, and push messaging. A local server stands in for the
 * remote config endpoint and counts requests. Boot runs the dependency check and waits until the
 * manager reports that it is ready, after which fetches and messaging finish over further steps,
 * so tests wait for a flag or a log line. Tests that never call Boot see the state before any
 * fetch.
 */
#include <atomic>
#include <fstream>

#include "tests/engine/platform_web/LocalServer.h"
#include "tests/framework/services/ServicesFrameworkTest.h"

namespace {

class FirebaseManagerTest : public ServicesFrameworkTest {
protected:
    void SetUp() override {
        ServicesFrameworkTest::SetUp();
        server.server.Get("/remote", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(R"({"force_update":"true","latest_version":"1.2"})", "application/json");
        });
        server.Start();
        settings.remoteConfigUrl = server.Url("/remote");
        // The address is known only once the server has started, and Apply has to follow so that
        // the changed settings are in force before a test touches a manager.
        Apply();
    }
    // Boot: the dependency check, then the services one frame later.
    void Boot() {
        FirebaseManager::Ins()->InitializeFirebase();
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::Ins()->hasInitFireBase; }, 20));
    }

    testing_support::LocalServer server;
    // Atomic because requests are handled on the server's thread.
    std::atomic<int> hits{0};
};

// Nothing is booted here, so the answers come from the built-in defaults, and these do not ask for
// an update.
TEST_F(FirebaseManagerTest, WithoutNetworkTheBuiltInDefaultsAnswer) {
    RemoteConfigManager* rc = RemoteConfigManager::Ins();
    EXPECT_EQ(rc->GetFirebaseConfig("force_update"), "false");
    EXPECT_EQ(rc->GetFirebaseConfig("latest_version"), "");
    EXPECT_FALSE(rc->ValidateForceUpdate());
}

TEST_F(FirebaseManagerTest, AFetchedValueIsKeptLocallyForTheNextStart) {
    Boot();
    RemoteConfigManager* rc = RemoteConfigManager::Ins();
    EXPECT_TRUE(rc->isFirebaseInitialized);
    ASSERT_TRUE(StepUntil([&] { return rc->isFirebaseFetched; }));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(eng::PlayerPrefs::GetString("force_update"), "true");

    // Next start: a fresh process reads the preferences file before any fetch.
    eng::PlayerPrefs::Reload();
    eng::FirebaseRemoteConfig::DefaultInstance().Reset();
    EXPECT_EQ(rc->GetFirebaseConfig("force_update"), "true");
    EXPECT_EQ(rc->GetFirebaseConfig("latest_version"), "1.2");
    rc->InitializeFirebase();  // the defaults now carry the local copies
    EXPECT_EQ(eng::FirebaseRemoteConfig::DefaultInstance().GetValue("latest_version").StringValue, "1.2");
}

// An update is required when force is exactly "true", latest is not empty and the two version
// texts differ. There is no ordering, so an app at 1.10 is told to update to 1.9, and "True" with
// a capital does not count.
TEST_F(FirebaseManagerTest, TheForceUpdateConditionComparesPlainText) {
    struct Case {
        const char* app;
        const char* force;
        const char* latest;
        bool required;
    } cases[] = {
        {"1.10", "true", "1.9", true},  // texts differ: no version ordering
        {"1.2", "true", "1.2", false},
        {"1.0", "True", "2.0", false},  // exactly "true"
        {"1.0", "true", "", false},
        {"1.0", "false", "2.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoteConfigManager::ForceUpdateRequired(c.app, c.force, c.latest), c.required)
            << c.app << " " << c.force << " " << c.latest;
}

TEST_F(FirebaseManagerTest, GetDataByKeyConvertsByTypeName) {
    auto& sdk = eng::FirebaseRemoteConfig::DefaultInstance();
    sdk.SetDefaultsAsync({{"n", "42"}, {"d", "2.5"}, {"b", "true"}, {"x", "7"}});
    RemoteConfigManager* rc = RemoteConfigManager::Ins();
    EXPECT_EQ(std::get<int64_t>(rc->GetDataByKey("n", "long")), 42);
    EXPECT_DOUBLE_EQ(std::get<double>(rc->GetDataByKey("d", "double")), 2.5);
    EXPECT_TRUE(std::get<bool>(rc->GetDataByKey("b", "bool")));
    // "int" is not among the converted type names, so the text comes back unchanged. The result is
    // a variant, and std::get with the wrong type would throw.
    EXPECT_EQ(std::get<std::string>(rc->GetDataByKey("x", "int")), "7");
}

TEST_F(FirebaseManagerTest, UnavailableServicesStartNothing) {
    settings.firebaseDisabled = true;
    Apply();
    FirebaseManager::Ins()->InitializeFirebase();
    Step(5);
    EXPECT_EQ(CountLogs("Could not resolve all Firebase dependencies: UnavailableDisabled"), 1u);
    EXPECT_FALSE(FirebaseManager::Ins()->hasInitFireBase);
    // Zero hits and no messaging log show that neither service was started after the failed
    // dependency check.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(CountLogs("Firebase Messaging Initialized"), 0u);
}

TEST_F(FirebaseManagerTest, MessagingLogsTheTokenRedactedAndHandsItToAttribution) {
    // Attribution is initialised before Boot so that it is ready when messaging hands over the
    // token.
    eng::AppsFlyer::initSDK("testDevKey", "app", nullptr);
    Boot();
    ASSERT_TRUE(StepUntil([&] { return CountLogs("RequestPermissionAsync completed") == 1; }));
    EXPECT_EQ(CountLogs("SubscribeAsync completed"), 1u);
    EXPECT_EQ(CountLogs("Firebase Messaging Initialized"), 1u);
    EXPECT_EQ(eng::FirebaseMessaging::subscribedTopics(), std::vector<std::string>{"Generic"});

    const std::string token = eng::FirebaseMessaging::token();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(eng::AppsFlyer::uninstallToken(), token);
    // Only the first six characters and the length may be logged. The loop below searches each
    // captured line for the full token, so a new log call that prints it fails here.
    EXPECT_EQ(CountLogs("Received Registration Token: " + token.substr(0, 6) + "… (" +
                        std::to_string(token.size()) + " characters)"),
              1u);
    for (const auto& l : logs) EXPECT_EQ(l.second.find(token), std::string::npos) << "the whole token was logged";
}

TEST_F(FirebaseManagerTest, DeniedPermissionAndReceivedMessagesAreOnlyLogged) {
    settings.messagingPermissionGranted = false;
    Apply();
    Boot();
    ASSERT_TRUE(StepUntil([&] { return CountLogs("RequestPermissionAsync encounted an error.") == 1; }));
    EXPECT_EQ(CountLogs("Error.PermissionDenied: "), 1u);

    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Poll reads it.
    std::ofstream(dataDir / "push_inbox.json")
        << R"({"from":"/topics/Generic","notification":{"title":"T","body":"B"},"data":{"a":"1"}})";
    eng::FirebaseMessaging::Poll();
    Step();
    // Each part of the message gets a log line of its own, and data entries are indented by two
    // spaces under their heading.
    for (const char* line : {"Received a new message", "title: T", "body: B", "from: /topics/Generic", "data:", "  a: 1"})
        EXPECT_EQ(CountLogs(line), 1u) << line;
}

}  // namespace
