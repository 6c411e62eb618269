/*
 * Runs the remote config, dependency check and messaging SDKs through their public calls. The
 * config tests fetch from a local HTTP server whose answers are switched by flags, while a frozen
 * clock decides cache age and throttling. Fetches, the dependency check and the token finish after
 * their call returns, so the tests pump the main thread before they read a result. The inbox tests
 * instead write a file into the data folder and call Poll, which delivers its messages directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>

#include "engine/sdk/FirebaseApp.h"
#include "tests/engine/platform_web/LocalServer.h"
#include "tests/engine/sdk_services/ServicesTestSupport.h"

namespace {

using namespace eng;

class RemoteConfigSdkTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        server.server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the branches, so refused requests count too, and an unchanged count
            // means that no request reached the server.
            ++hits;
            if (throttle) {
                res.status = 429;
                res.set_header("Retry-After", "120");
                return;
            }
            if (broken) {
                res.status = 500;
                return;
            }
            res.set_content(R"({"force_update":"true","latest_version":"1.2","coins":"15"})", "application/json");
        });
        server.Start();
        settings.remoteConfigUrl = server.Url("/config");
        Apply();
        // From here time moves when a test calls Advance, so cache age and the end of throttling
        // can be checked exactly.
        Clock::Freeze(DateTime::FromParts(2026, 5, 1, 12, 0, 0));
    }
    // Fetches and waits for the answer.
    SdkTask<> Fetch(double cacheSeconds) {
        auto task = rc().FetchAsync(cacheSeconds);
        // The outcome of the wait is not checked here, so callers have to assert on the state of
        // the task they get back.
        PumpUntil([&] { return task.IsCompleted(); });
        return task;
    }
    FirebaseRemoteConfig& rc() { return FirebaseRemoteConfig::DefaultInstance(); }

    testing_support::LocalServer server;
    // Atomic because the server's handler runs on another thread while the test reads the count
    // and flips the flags.
    std::atomic<int> hits{0};
    std::atomic<bool> throttle{false}, broken{false};
};

TEST_F(RemoteConfigSdkTest, DefaultsAnswerUntilAFetchIsActivated) {
    rc().SetDefaultsAsync({{"force_update", "false"}, {"latest_version", ""}});
    EXPECT_EQ(rc().GetValue("force_update").StringValue, "false");
    EXPECT_EQ(rc().GetValue("force_update").Source, ValueSource::DefaultValue);
    // A key with neither a default nor a fetched value still gives an answer, marked StaticValue.
    EXPECT_EQ(rc().GetValue("nothing").Source, ValueSource::StaticValue);

    auto task = rc().FetchAsync(0);
    // Nothing has been pumped yet, so the fetch shows as pending however fast the server answers.
    EXPECT_EQ(rc().Info().LastFetchStatus, LastFetchStatus::Pending);
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(rc().Info().LastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc().GetValue("force_update").StringValue, "false");  // fetched, not yet active

    EXPECT_TRUE(rc().ActivateAsync().Result());
    EXPECT_FALSE(rc().ActivateAsync().Result());  // nothing new to activate
    EXPECT_EQ(rc().GetValue("force_update").StringValue, "true");
    // The server sends strings and the typed getters convert them: "true" to a bool, "15" to 15
    // and "1.2" to 1.2.
    EXPECT_TRUE(rc().GetValue("force_update").BooleanValue());
    EXPECT_EQ(rc().GetValue("coins").LongValue(), 15);
    EXPECT_DOUBLE_EQ(rc().GetValue("latest_version").DoubleValue(), 1.2);
    EXPECT_EQ(rc().GetValue("latest_version").Source, ValueSource::RemoteValue);
}

TEST_F(RemoteConfigSdkTest, ACachedFetchSkipsTheServerUntilItExpires) {
    ASSERT_TRUE(Fetch(12 * 3600).IsCompletedSuccessfully());
    EXPECT_EQ(hits, 1);
    Clock::Advance(11 * 3600);
    ASSERT_TRUE(Fetch(12 * 3600).IsCompletedSuccessfully());
    EXPECT_EQ(hits, 1);
    // The stored answer was 11 hours old at the last fetch, under the limit of 12. Two more hours
    // make it 13, so the next fetch goes to the server.
    Clock::Advance(2 * 3600);
    ASSERT_TRUE(Fetch(12 * 3600).IsCompletedSuccessfully());
    EXPECT_EQ(hits, 2);
}

TEST_F(RemoteConfigSdkTest, ThrottlingAndFailuresAreReportedInTheLastFetchStatus) {
    throttle = true;
    auto t = Fetch(0);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_EQ(rc().Info().LastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc().Info().LastFetchFailureReason, FetchFailureReason::Throttled);
    // The Retry-After of 120 seconds counts from the frozen 12:00:00, so throttling ends at
    // 12:02:00.
    EXPECT_EQ(rc().Info().ThrottledEndTime, Clock::UtcNow().AddSeconds(120));

    throttle = false;
    Clock::Advance(60);
    EXPECT_TRUE(Fetch(0).IsFaulted());  // still throttled: no request goes out
    EXPECT_EQ(hits, 1);

    // 60 + 61 = 121 seconds, one past the end of throttling, so this fetch does reach the server
    // and hits becomes 2.
    Clock::Advance(61);
    broken = true;
    EXPECT_TRUE(Fetch(0).IsFaulted());
    EXPECT_EQ(rc().Info().LastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(hits, 2);

    // Nothing listens on this port, so the connection itself fails and there is no HTTP status to
    // judge by; the fetch still has to end as a failure.
    settings.remoteConfigUrl = "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/";
    Apply();
    EXPECT_TRUE(Fetch(0).IsFaulted());
    EXPECT_EQ(rc().Info().LastFetchStatus, LastFetchStatus::Failure);
}

using DependencyTest = ServicesTest;

TEST_F(DependencyTest, AvailableUnlessDisabledAndNeverInsideTheCall) {
    auto ok = FirebaseApp::CheckAndFixDependenciesAsync();
    // Still open when the call returns and done after one Pump, so the code following the call
    // runs before the result is there.
    EXPECT_FALSE(ok.IsCompleted());
    MainThread::Pump();
    EXPECT_EQ(ok.Result(), DependencyStatus::Available);

    settings.firebaseDisabled = true;
    Apply();
    auto off = FirebaseApp::CheckAndFixDependenciesAsync();
    MainThread::Pump();
    EXPECT_EQ(off.Result(), DependencyStatus::UnavailableDisabled);
}

using MessagingSdkTest = ServicesTest;

TEST_F(MessagingSdkTest, TheTokenIsStableAcrossRunsAndArrivesOnTheMainThread) {
    std::vector<std::string> tokens;
    FirebaseMessaging::TokenReceived += [&](const TokenReceivedEventArgs& a) { tokens.push_back(a.Token); };
    FirebaseMessaging::Register();
    FirebaseMessaging::Register();  // once per run
    EXPECT_TRUE(tokens.empty());
    MainThread::Pump();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_GT(tokens[0].size(), 100u);

    FirebaseMessaging::Reset();  // a new run
    // Reset dropped the earlier handler as well: were it still attached, the next token would be
    // recorded twice and the list would hold three.
    FirebaseMessaging::TokenReceived += [&](const TokenReceivedEventArgs& a) { tokens.push_back(a.Token); };
    FirebaseMessaging::Register();
    MainThread::Pump();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1], tokens[0]);
    EXPECT_EQ(FirebaseMessaging::Redact("abcdefghij"), "abcdef… (10 characters)");
}

TEST_F(MessagingSdkTest, TopicsAndPermission) {
    auto sub = FirebaseMessaging::SubscribeAsync("Generic");
    // A topic name with spaces faults its task and stays out of the list of subscribed topics.
    auto bad = FirebaseMessaging::SubscribeAsync("no spaces allowed");
    MainThread::Pump();
    EXPECT_TRUE(sub.IsCompletedSuccessfully());
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_EQ(FirebaseMessaging::subscribedTopics(), std::vector<std::string>{"Generic"});

    // Asked for before the setting changes but completed by the Pump after it. It still succeeds,
    // so the answer is settled when the request is made, not when it is delivered.
    auto granted = FirebaseMessaging::RequestPermissionAsync();
    settings.messagingPermissionGranted = false;
    Apply();
    auto denied = FirebaseMessaging::RequestPermissionAsync();
    MainThread::Pump();
    EXPECT_TRUE(granted.IsCompletedSuccessfully());
    ASSERT_TRUE(denied.IsFaulted());
    EXPECT_TRUE(denied.Errors().at(0).sdkError);
}

TEST_F(MessagingSdkTest, MessagesDroppedIntoTheInboxAreDeliveredOnceAndBadFilesKept) {
    std::vector<FirebaseMessage> got;
    FirebaseMessaging::MessageReceived += [&](const MessageReceivedEventArgs& a) { got.push_back(a.Message); };
    std::ofstream(dataDir / "push_inbox.json")
        << R"([{"from":"/topics/Generic","link":"od://spin","notification":{"title":"Hi","body":"Come back"},"data":{"k":"v"}},
              {"from":"server"}])";
    FirebaseMessaging::Poll();
    // The first Poll removed the file, so this one finds nothing and the count stays at two.
    FirebaseMessaging::Poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Notification.Title, "Hi");
    EXPECT_EQ(got[0].Data.at("k"), "v");
    EXPECT_FALSE(got[1].HasNotification);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "push_inbox.json"));

    // Text that does not parse delivers nothing, and the file is kept under the .rejected name.
    std::ofstream(dataDir / "push_inbox.json") << "{not json";
    FirebaseMessaging::Poll();
    EXPECT_EQ(got.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "push_inbox.json.rejected"));
    EXPECT_TRUE(Logged("push_inbox.json.rejected"));
}

// Hostile drops: nesting deep enough to overflow the stack when copied, a link to a file
// elsewhere and a pipe with no writer (reading it would block the frame loop).
TEST_F(MessagingSdkTest, HostileInboxFilesAreRefusedWithoutCrashingOrBlocking) {
    int received = 0;
    FirebaseMessaging::MessageReceived += [&](const MessageReceivedEventArgs&) { ++received; };
    const auto inbox = dataDir / "push_inbox.json";
    // Makes 200,001 nested arrays with matching brackets. The text is valid JSON, so the refusal
    // comes from the depth limit and not from a syntax error.
    std::ofstream(inbox) << "[" + std::string(200'000, '[') + std::string(200'000, ']') + "]";
    FirebaseMessaging::Poll();
    EXPECT_TRUE(Logged("nested deeper than"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "push_inbox.json.rejected"));

    const auto elsewhere = dataDir / "elsewhere.json";
    std::ofstream(elsewhere) << R"({"from":"server"})";
    // Throws if the name is still taken, so this step also relies on the rejected file having been
    // moved away.
    std::filesystem::create_symlink(elsewhere, inbox);
    FirebaseMessaging::Poll();
    EXPECT_TRUE(Logged("is not a regular file"));
    EXPECT_TRUE(std::filesystem::is_symlink(inbox));
    // Unlike the rejected file, the link stays where it is, and mkfifo fails on a name that
    // exists.
    std::filesystem::remove(inbox);
    ASSERT_EQ(::mkfifo(inbox.c_str(), 0644), 0);
    // Returning at all is the check for the pipe; the count of zero below covers all three drops.
    FirebaseMessaging::Poll();
    EXPECT_EQ(received, 0);
}

}  // namespace
