/*
 * Checks the ad simulator from its settings up to the screen: parsing and its error paths, the
 * command-line override, the random load draws, the headless presenter and the queue of delayed
 * tasks. Tests that need special behaviour edit the fixture's settings and call Use before
 * drawing. Countdowns and delays advance through Pump's fixed steps, so the seconds given here are
 * frame time rather than real waiting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentError.h"
#include "engine/platform/MainThread.h"
#include "tests/engine/sdk_ads/AdSimFixture.h"

namespace {

class AdSimulatorTest : public AdSimFixture {};

TEST_F(AdSimulatorTest, RepositorySettingsCarryAccountValuesAndBehaviour) {
    EXPECT_FALSE(settings.appLovinSdkKey.empty());
    EXPECT_FALSE(settings.admobNativeUnit.empty());
    EXPECT_EQ(settings.VendoradsDefaultPlacement(), "video");
    // Compares addresses, not values: the placement name has to lead to the very entry that the
    // network and kind pair selects.
    EXPECT_EQ(settings.VendoradsPlacement("rewardedVideo"),
              &settings.Behaviour(N::Vendorads, K::Rewarded));
    EXPECT_EQ(settings.VendoradsPlacement("nope"), nullptr);
    EXPECT_FALSE(settings.nativeCreatives.empty());
}

struct BadSetting {
    const char* pointer;  // JSON pointer of the value to replace
    nlohmann::json value;
    const char* path;     // what the error names
};

class AdSettingsErrorTest : public AdSimFixture, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(AdSettingsErrorTest, BadValuesFailNamingTheirPath) {
    const BadSetting c = GetParam();
    nlohmann::json j = eng::Resources::ReadJson("AdNetworks");
    // Replaces one value and leaves the rest as shipped, so an error can be put down to that
    // value.
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
        eng::AdSimulatorSettings::Parse(j, "custom.json");
        FAIL() << "accepted " << c.pointer;
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.file(), "custom.json");
        EXPECT_EQ(e.jsonPath(), c.path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsErrorTest,
    ::testing::Values(BadSetting{"/AppLovin/sdkKey", "", "AppLovin.sdkKey"},
                      BadSetting{"/AdMob/adUnits/native", 5, "AdMob.adUnits.native"},
                      BadSetting{"/AdMob/rewarded/fillRate", 1.5, "AdMob.rewarded.fillRate"},
                      BadSetting{"/AppLovin/banner/loadLatency", nlohmann::json::array({2.0, 1.0}),
                                 "AppLovin.banner.loadLatency"},
                      BadSetting{"/Vendorads/rewarded/skippable", "yes", "Vendorads.rewarded.skippable"},
                      BadSetting{"/Vendorads/interstitial/seed", -3, "Vendorads.interstitial.seed"},
                      BadSetting{"/AdMob/nativeCreatives/0/starRating", 6, "AdMob.nativeCreatives[0].starRating"},
                      BadSetting{"/AdMob/nativeCreatives", nlohmann::json::array(), "AdMob.nativeCreatives"}));

TEST_F(AdSimulatorTest, CommandLineFileOverridesTheResource) {
    const auto file = std::filesystem::temp_directory_path() / "od_ads_override.json";
    nlohmann::json j = eng::Resources::ReadJson("AdNetworks");
    j["Vendorads"]["gameId"] = "override-game";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Init gets its path.
    std::ofstream(file) << j.dump();
    eng::Application::Init({"--headless", "--ads-config", file.string()});
    EXPECT_EQ(eng::AdSimulatorSettings::Current().vendoradsGameId, "override-game");

    // An unreadable file is reported and the resource is used.
    eng::AdSimulatorSettings::ResetCurrent();
    eng::Application::Init({"--headless", "--ads-config", (file.string() + ".missing")});
    EXPECT_EQ(eng::AdSimulatorSettings::Current().vendoradsGameId, settings.vendoradsGameId);
    EXPECT_TRUE(Logged("--ads-config ignored"));
    std::filesystem::remove(file);
}

TEST_F(AdSimulatorTest, DrawsFollowTheSeedAndTheRates) {
    settings.Behaviour(N::AdMob, K::Interstitial) = {0.5, 1.0, 3.0, 0.1, 0.0, false, 77, ""};
    Use();
    auto run = [] {
        std::vector<int> codes;
        int filled = 0, failed = 0;
        for (int i = 0; i < 2000; ++i) {
            const eng::AdSimLoad r = eng::AdSimulator::DrawLoad(N::AdMob, K::Interstitial);
            EXPECT_GE(r.latency, 1.0);
            EXPECT_LE(r.latency, 3.0);
            codes.push_back(r.errorCode);
            filled += r.filled;
            failed += r.errorCode == eng::AdSimulator::kNetworkError;
        }
        return std::tuple{codes, filled, failed};
    };
    const auto [codes, filled, failed] = run();
    EXPECT_NEAR(failed / 2000.0, 0.1, 0.03);
    // Filling counts only for loads that met no network error, so the expected share is 0.9 * 0.5
    // = 0.45, about 900 of the 2000 loads, give or take 80.
    EXPECT_NEAR(filled / 2000.0, 0.9 * 0.5, 0.04);
    // Takes the draws back to the start of the seed's sequence; otherwise the second run would go
    // on from draw 2001.
    eng::AdSimulator::Reset();
    EXPECT_EQ(std::get<0>(run()), codes) << "the same seed gives the same answers";
}

TEST_F(AdSimulatorTest, HeadlessPresenterCountsDownAndHonoursTheButtons) {
    std::vector<std::string> events;
    auto handlers = [&] {
        eng::AdPresentationHandlers h;
        h.opened = [&] { events.push_back("opened"); };
        h.closed = [&](eng::AdPresentationEnd e) {
            events.push_back(e == eng::AdPresentationEnd::Completed ? "completed" : "skipped");
        };
        return h;
    };
    auto& s = screen();
    ASSERT_TRUE(s.Present({"AdMob", "unit", true, false, 5.0f}, handlers()));
    EXPECT_FALSE(s.Present({"AppLovin", "unit", false, false, 5.0f}, {})) << "one full-screen ad at a time";
    EXPECT_FALSE(s.Skip()) << "not skippable";
    EXPECT_FALSE(s.Close()) << "no close button during the countdown";
    // 49 frames stop just before the 5 s countdown ends. The two frames pumped next reach 5.1 s,
    // which leaves room for rounding in the summed steps.
    Pump(4.9f);
    EXPECT_TRUE(s.IsPresenting());
    Pump(0.2f);
    EXPECT_FALSE(s.IsPresenting());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "completed"}));

    events.clear();
    ASSERT_TRUE(s.Present({"Vendorads", "video", false, true, 5.0f}, handlers()));
    Pump(1.0f);
    // No frame runs between this call and the check of the events, so closed has to be reported
    // from inside Skip.
    EXPECT_TRUE(s.Skip());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "skipped"}));

    events.clear();
    // With autoClose off the ad stays up after its 5 s, which makes it possible to see that Skip
    // is refused by then and that Close reports completed. In the first round the presenter closed
    // the ad by itself.
    s.autoClose = false;
    ASSERT_TRUE(s.Present({"AdMob", "unit", false, true, 5.0f}, handlers()));
    Pump(5.5f);
    EXPECT_FALSE(s.Skip()) << "the video has played out";
    EXPECT_TRUE(s.Close());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "completed"}));
}

TEST_F(AdSimulatorTest, AdsPlayWhileTheGameIsFrozen) {
    // Scaled time stands still at zero, so the countdown has to follow unscaled frame time to end
    // within these 52 frames.
    eng::Time::timeScale = 0.0f;
    bool closed = false;
    eng::AdPresentationHandlers h;
    h.closed = [&](eng::AdPresentationEnd) { closed = true; };
    screen().Present({"AdMob", "unit", false, false, 5.0f}, h);
    Pump(5.2f);
    EXPECT_TRUE(closed);
}

TEST_F(AdSimulatorTest, WithoutTheWorkerThreadItsTasksTakeTheirTurnOnTheMainThread) {
    eng::AdSimulator::SetWorkerThread(false);
    std::vector<std::string> ran;
    // A task that runs on another thread adds a suffix to its name, which makes the comparisons
    // below fail.
    auto task = [&ran](std::string name) {
        return [&ran, name] { ran.push_back(name + (eng::MainThread::IsMainThread() ? "" : " (off the main thread)")); };
    };
    // Posted out of order on purpose: tasks run by due time, and the two due at 0.2 s run in the
    // order they were posted. After 0.3 s only those two have run; by 0.8 s the ones due at 0.35 s
    // and 0.6 s have followed.
    eng::AdSimulator::Post(eng::AdSimThread::Worker, 0.35, task("worker late"));
    eng::AdSimulator::Post(eng::AdSimThread::Main, 0.2, task("main"));
    eng::AdSimulator::Post(eng::AdSimThread::Worker, 0.2, task("worker"));
    eng::AdSimulator::Post(eng::AdSimThread::Main, 0.6, task("main late"));
    Pump(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{"main", "worker"}));
    Pump(0.5f);
    EXPECT_EQ(ran, (std::vector<std::string>{"main", "worker", "worker late", "main late"}));
    EXPECT_EQ(eng::AdSimulator::PendingTasks(), 0u);
    // Back on after a reset, as the desktop starts.
    eng::AdSimulator::Reset();
    EXPECT_TRUE(eng::AdSimulator::workerThread());
}

}  // namespace
