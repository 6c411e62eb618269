/*
 * Gives each services test an isolated start. SetUp points the application at a private data
 * folder, resets the SDK state that the whole process shares, captures log lines and applies a
 * base configuration; TearDown resets that state again and deletes the folder. Tests edit
 * settings, call Apply before they start an SDK, drive queued work through the main thread, then
 * inspect the results with Recorded and Logged.
 */
#pragma once
// A clean services world per test: its own data folder, fresh SDK stand-ins, captured log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Reachability.h"
#include "engine/sdk/AnalyticsOutbox.h"
#include "engine/sdk/AnalyticsUploader.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/FirebaseAnalytics.h"
#include "engine/sdk/FirebaseMessaging.h"
#include "engine/sdk/FirebaseRemoteConfig.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/ServicesSettings.h"

// Runs both before and after each test, because these calls act on process-wide state that would
// otherwise leak from one test into the next.
inline void ResetServiceStandIns() {
    eng::MainThread::Reset();
    eng::AnalyticsUploader::Reset();
    eng::AnalyticsOutbox::Reset();
    eng::GameAnalytics::Reset();
    eng::FirebaseAnalytics::Reset();
    eng::FirebaseRemoteConfig::DefaultInstance().Reset();
    eng::FirebaseMessaging::Reset();
    eng::FB::Reset();
    eng::AppsFlyer::Reset();
    eng::DeviceIdentity::Reset();
    eng::ServicesSettings::ClearOverride();
    eng::Reachability::SetOverride(std::nullopt);
    eng::Clock::Restore();
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id, suite and test name together keep the folders of parallel test processes
        // apart; remove_all then clears what an earlier run with the same id may have left.
        dataDir = std::filesystem::temp_directory_path() /
                  ("od_services_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::Application::SetPersistentDataPath(dataDir);
        ResetServiceStandIns();
        // The sink holds this fixture's pointer, so TearDown must replace it before the fixture is
        // destroyed. The log type is dropped, so Logged matches text of any severity.
        eng::Debug::SetSink([this](eng::LogType, const std::string& m) { logs.push_back(m); });
        settings = eng::ServicesConfig{};
        settings.gameAnalyticsGameKey = std::string(32, 'a');
        settings.gameAnalyticsSecretKey = std::string(40, 'b');
        settings.appsFlyerDevKey = "testDevKey";
        Apply();
    }
    void TearDown() override {
        ResetServiceStandIns();
        eng::Debug::SetSink({});
        std::filesystem::remove_all(dataDir);
    }
    void Apply() { eng::ServicesSettings::Override(settings); }

    // The events recorded for a service, in order.
    std::vector<nlohmann::json> Recorded(const std::string& service) {
        std::vector<nlohmann::json> out;
        for (auto& e : eng::AnalyticsOutbox::For(service).Peek()) out.push_back(e.record);
        return out;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    template <class F>
    bool PumpUntil(F done, int ms = 3000) {
        // The default 3000 ms gives up to 600 rounds of 5 ms, a minimum since sleeps can overrun.
        // The pump after the loop picks up work queued during the last sleep, and done is then
        // asked again, so it must tolerate repeated calls.
        for (int i = 0; i < ms / 5 && !done(); ++i) {
            eng::MainThread::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        eng::MainThread::Pump();
        return done();
    }

    std::filesystem::path dataDir;
    eng::ServicesConfig settings;
    std::vector<std::string> logs;
};
