/*
 * Drives the internet watcher against a local HTTP server and checks the link that RatingManager
 * opens. Reachability is overridden and the clock is frozen, so the outcome does not depend on the
 * machine's own network or time. Fetch checks finish over later frames, so those tests step until
 * the callback or a flag reports the end, while the check without a ping must answer inside the
 * call. The server counts requests, which shows whether a check really went out.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/engine/platform_web/LocalServer.h"
#include "tests/framework/services/ServicesFrameworkTest.h"

namespace {

using eng::NetworkReachability;
using eng::Reachability;

class ConnectivityTest : public ServicesFrameworkTest {
protected:
    void SetUp() override {
        ServicesFrameworkTest::SetUp();
        // The server can answer on a thread other than the test's, hence the atomic counter.
        server.server.Get("/check", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("ok", "text/plain");
        });
        server.Start();
        settings.connectivityCheckUrl = server.Url("/check");
        settings.connectivityCheckTimeoutSeconds = 2;
        Apply();
        Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        eng::Clock::Freeze(eng::DateTime::FromParts(2026, 3, 2, 10, 0, 0));
    }
    // The watcher, after its own first check has finished.
    InternetConntectionWatcher* Watcher() {
        auto* w = InternetConntectionWatcher::Ins();
        // Waits out the request made at creation, so that it cannot mix with the requests a test
        // counts.
        StepUntil([w] { return w->m_HasCheckNetworkDone; });
        return w;
    }

    testing_support::LocalServer server;
    std::atomic<int> hits{0};
};

TEST_F(ConnectivityTest, FetchCheckOutcomes) {
    // The request count is what the local server sees: 0 in the second row because the address
    // points elsewhere, and 0 in the third because nothing is sent although the server is up.
    struct Case {
        const char* what;
        NetworkReachability reach;
        bool serverUp;
        bool expected;
        int requests;
    } cases[] = {
        {"connected", NetworkReachability::ReachableViaLocalAreaNetwork, true, true, 1},
        {"network without internet", NetworkReachability::ReachableViaLocalAreaNetwork, false, false, 0},
        {"airplane mode", NetworkReachability::NotReachable, true, false, 0},
    };
    auto* w = Watcher();
    for (const auto& c : cases) {
        Reachability::SetOverride(c.reach);
        settings.connectivityCheckUrl =
            c.serverUp ? server.Url("/check") : "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/";
        Apply();
        // The counter runs on across the rows and includes the watcher's first check, so each row
        // compares a difference.
        const int before = hits;
        // Stays empty until the callback runs, which keeps "no answer yet" apart from the answer
        // false.
        std::optional<bool> answer;
        w->CheckInternetImmediately([&](bool ok) { answer = ok; });
        ASSERT_TRUE(StepUntil([&] { return answer.has_value(); })) << c.what;
        EXPECT_EQ(*answer, c.expected) << c.what;
        EXPECT_EQ(w->HasInternet(), c.expected) << c.what;
        EXPECT_EQ(hits - before, c.requests) << c.what;
    }
}

TEST_F(ConnectivityTest, DuringAFetchCheckHasInternetReadsFalse) {
    auto* w = Watcher();
    ASSERT_TRUE(w->HasInternet());
    bool done = false;
    w->CheckInternetImmediately([&](bool) { done = true; });
    // No frame has been stepped since the check began, so its answer is still open; the earlier
    // true is not kept meanwhile.
    EXPECT_FALSE(w->HasInternet());
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(w->HasInternet());
}

TEST_F(ConnectivityTest, TheReachabilityCheckAnswersBeforeReturning) {
    auto* w = Watcher();
    const int before = hits;
    Reachability::SetOverride(NetworkReachability::NotReachable);
    std::optional<bool> answer;
    w->CheckInternetImmediatelyNoPing([&](bool ok) { answer = ok; });
    // No stepping comes before this, so the callback must have run before the call returned.
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    w->CheckInternetImmediatelyNoPing([&](bool ok) { answer = ok; });
    EXPECT_TRUE(*answer);
    // Both answers came from the reachability state alone, without a request.
    EXPECT_EQ(hits, before);
}

TEST_F(ConnectivityTest, TheWatcherChecksAgainAfterFiveMinutes) {
    auto* w = Watcher();
    EXPECT_EQ(hits, 1);  // its first check when created
    // One second short of the 300-second interval.
    eng::Clock::Advance(299);
    Step(3);
    EXPECT_EQ(hits, 1);
    // 299 + 2 = 301 seconds, just past the interval.
    eng::Clock::Advance(2);
    // The server counts the request before the watcher has handled the reply, so the hit count
    // alone would end the wait too early.
    ASSERT_TRUE(StepUntil([&] { return hits == 2 && w->m_HasCheckNetworkDone && w->HasInternet(); }));
    Step(3);
    EXPECT_EQ(hits, 2);  // the new check restamped the time at once
}

TEST_F(ConnectivityTest, RatingOpensTheStorePage) {
    eng::Application::Init({"--headless"});
    eng::Application::SetPersistentDataPath(dataDir);
    // An empty page setting falls back to the market link; otherwise the setting is a prefix and
    // the application id is appended.
    const struct {
        const char* page;
        const char* link;
    } cases[] = {
        {"", "market://details?id=com.obstacledash.game"},
        {"https://store.example/app?id=", "https://store.example/app?id=com.obstacledash.game"},
    };
    for (const auto& c : cases) {
        settings.storePageUrl = c.page;
        Apply();
        int rated = 0;
        RatingManager::Ins()->showRating("ignored", [&] { ++rated; });
        EXPECT_EQ(eng::Application::lastOpenedURL(), c.link);
        EXPECT_EQ(rated, 1);
        RatingManager::Ins()->showRating("ignored", {});
        EXPECT_EQ(rated, 1) << "an empty callback only opens the page";
    }
    eng::Application::Reset();
}

// The desktop's opener is a stand-in on PATH that writes down its arguments: headless runs
// never start it; a windowed run hands it the link as one argument, untouched by any shell.
TEST_F(ConnectivityTest, RatingStartsTheDesktopOpenerOnlyInAWindow) {
    const std::filesystem::path bin = dataDir / "bin";
    const std::filesystem::path calls = dataDir / "opener-calls.txt";
    std::filesystem::create_directories(bin);
    {
        // The script records its argument count and first argument. The enclosing block closes the
        // file, so the text is complete before the script is run.
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << calls.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Putting the folder first in PATH makes this script win over an installed opener.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    eng::Application::Init({"--headless"});
    settings.storePageUrl = "https://store.example/headless?id=";
    Apply();
    RatingManager::Ins()->showRating("", {});
    eng::Application::Init({});
    // If a shell read this link, the semicolon would end the command and "touch x" would create
    // the file checked for at the end.
    settings.storePageUrl = "https://store.example/a b;touch x?id=";
    Apply();
    RatingManager::Ins()->showRating("", {});
    // The opener runs detached; give it a moment to write.
    for (int i = 0; i < 500 && !std::filesystem::exists(calls); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The file appears when the script opens it, slightly before the line is written, so its
    // existence alone is not enough.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    setenv("PATH", oldPath.c_str(), 1);
    eng::Application::Reset();

    std::ifstream in(calls);
    std::stringstream got;
    got << in.rdbuf();
    // The leading 1 shows that the space did not split the link. A single line also shows that the
    // headless call started nothing.
    EXPECT_EQ(got.str(), "1|https://store.example/a b;touch x?id=com.obstacledash.game\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x"));
}

}  // namespace
