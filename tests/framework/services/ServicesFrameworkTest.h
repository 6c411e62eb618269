#pragma once
// The engine per test (EngineTest, which resets the service stand-ins and managers too), plus a
// data folder and the main-thread queue pumped every frame.
#include "engine/core/PlayerLoop.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/services/AppsFlyerTracking.h"
#include "framework/services/FBManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/services/InternetConntectionWatcher.h"
#include "framework/services/PushNotificationManager.h"
#include "framework/services/RatingManager.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/services/TrackingManager.h"
#include "tests/engine/sdk_services/ServicesTestSupport.h"
#include "tests/support/EngineTest.h"

class MainThreadPump final : public eng::Subsystem {
public:
    // Runs after the updates of a frame, so a callback posted from a worker thread arrives during
    // a Step.
    void PostUpdate() override { eng::MainThread::Pump(); }
};

class ServicesFrameworkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env.SetUp("od_fwservices_");
        eng::PlayerPrefs::Reload();
        eng::PlayerLoop::AddSubsystem(&pump);
    }
    void TearDown() override {
        eng::PlayerLoop::RemoveSubsystem(&pump);
        EngineTest::TearDown();
        env.TearDown();
        eng::PlayerPrefs::Reload();
    }
    void Apply() { env.Apply(); }
    std::vector<nlohmann::json> Recorded(const std::string& service) { return ServicesTestEnv::Recorded(service); }
    // Frames of exactly one physics step each.
    void PhysicsStep(int n = 1) { Step(n, 0.02f); }
    // Steps frames (with a short sleep for worker threads) until `done` holds.
    template <class F>
    bool StepUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    size_t CountLogs(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : logs) n += l.second.find(part) != std::string::npos;
        return n;
    }

    ServicesTestEnv env;
    // Shorthand for members of env; they stay below it because members are initialised in the
    // order of declaration.
    std::filesystem::path& dataDir = env.dataDir;
    eng::ServicesConfig& settings = env.settings;
    MainThreadPump pump;
};
