/*
 * Gives services tests an isolated world and a way to wait for asynchronous work. The fixture
 * resets the globals, has its env member create the folder and apply test settings, then routes
 * debug messages into a vector. Tests edit the settings and call Apply, trigger a service, pump
 * the main thread until a condition holds, and read back outbox records or log text. The env
 * struct does not derive from a gtest class, so other fixtures can hold one too.
 */
#pragma once
// A clean services world per test: every global reset, its own data folder, captured log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GlobalState.h"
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

// The data folder, settings and outbox reading shared by the services fixtures.
struct ServicesTestEnv {
    std::filesystem::path dataDir;
    eng::ServicesConfig settings;

    void SetUp(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's full name keep tests running in parallel processes out of
        // each other's folders.
        dataDir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" +
                                                           info->test_suite_name() + "_" + info->name());
        // Process ids get reused, so a folder left by an aborted run is emptied first.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::Application::SetPersistentDataPath(dataDir);
        // Starts from defaults, so edits made before a repeated SetUp do not carry over.
        settings = eng::ServicesConfig{};
        settings.gameAnalyticsGameKey = std::string(32, 'a');
        settings.gameAnalyticsSecretKey = std::string(40, 'b');
        settings.appsFlyerDevKey = "testDevKey";
        Apply();
    }
    void TearDown() { std::filesystem::remove_all(dataDir); }
    void Apply() { eng::ServicesSettings::Override(settings); }

    // The events recorded for a service, in order.
    static std::vector<nlohmann::json> Recorded(const std::string& service) {
        std::vector<nlohmann::json> out;
        for (auto& e : eng::AnalyticsOutbox::For(service).Peek()) out.push_back(e.record);
        return out;
    }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GlobalState::ResetAll();
        env.SetUp("od_services_");
        eng::Debug::SetSink([this](eng::LogType, const std::string& m) { logs.push_back(m); });
    }
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override {
        eng::GlobalState::ResetAll();
        env.TearDown();
        eng::Debug::SetSink({});
    }
    void Apply() { env.Apply(); }
    std::vector<nlohmann::json> Recorded(const std::string& service) { return ServicesTestEnv::Recorded(service); }
    bool Logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Alternates pumping and 5 ms sleeps, so the default 3000 allows up to 600 rounds; the real
    // wait is longer by the time spent pumping. The condition runs repeatedly and must tolerate
    // that.
    template <class F>
    bool PumpUntil(F done, int ms = 3000) {
        for (int i = 0; i < ms / 5 && !done(); ++i) {
            eng::MainThread::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last pump runs even when the condition already held, and the result is evaluated
        // again after it.
        eng::MainThread::Pump();
        return done();
    }

    // Declared before the two references below, which bind to its members during construction.
    ServicesTestEnv env;
    std::filesystem::path& dataDir = env.dataDir;
    eng::ServicesConfig& settings = env.settings;
    std::vector<std::string> logs;
};
