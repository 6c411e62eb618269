#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdMobSdk.h"
#include "engine/sdk/AdSimulator.h"
#include "engine/sdk/AdSimulatorHeadless.h"
#include "engine/sdk/AdSimulatorSettings.h"
#include "engine/sdk/AppLovinSdk.h"
#include "engine/sdk/VendoradsSdk.h"
#include "framework/ads/AdsManager.h"
#include "tests/support/EngineTest.h"

// An ad manager over the stand-in SDKs with predictable services: every ad fills,
// loads in 0.5 s and shows without failing, unless a test says otherwise.
class AdsFixture : public EngineTest {
protected:
    using N = eng::AdSimNetwork;
    using K = eng::AdSimKind;
    using AdError = AdsManager::AdError;
    using AdsType = AdsManager::AdsType;

    void SetUp() override {
        EngineTest::SetUp();
        ClearManagerHooks();
        eng::Application::Init(extraArgs_);
        settings = eng::AdSimulatorSettings::Parse(eng::Resources::ReadJson("AdNetworks"), "AdNetworks.json");
        for (N n : {N::AppLovin, N::AdMob, N::Vendorads})
            for (K k : {K::Interstitial, K::Rewarded, K::Banner, K::Native}) {
                eng::AdSimBehaviour& b = settings.Behaviour(n, k);
                b.fillRate = 1.0;
                b.latencyMin = b.latencyMax = 0.5;
                b.loadFailureRate = 0.0;
                b.showFailureRate = 0.0;
                b.skippable = true;
            }
        start = eng::DateTime::FromParts(2026, 3, 1, 12, 0, 0);
        eng::Clock::Freeze(start);
        AdsManager::track = [this](const std::string& op) { tracked.push_back(op); };
        AdsManager::setCurrentAdSdk = [this](const std::string& sdk) { currentAdSdk = sdk; };
        AdsManager::onAudioPause.Add(this, [this](bool p) { audioPauses.push_back(p); });
    }
    void TearDown() override {
        ClearManagerHooks();
        EngineTest::TearDown();
    }

    // Makes the manager; `init` also initialises the networks and lets the first loads land.
    AdsManager* Make(bool init = true) {
        eng::AdSimulatorSettings::Use(settings);
        ads = AdsManager::Ins();
        if (init) {
            ads->InitAds();
            Pump(1.0f);
        }
        return ads;
    }

    // Runs frames of unscaled time, letting the SDK worker deliver what is due after each.
    void Pump(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest frame count, so 1.0 s at 0.1 s gives 10 frames even if
        // the float division falls slightly short. An event the worker delivers after the last
        // frame has its main-thread part run in the next frame.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            eng::PlayerLoop::RunFrame(dt);
            eng::AdSimulator::WaitForWorker();
        }
    }
    // Lets a shown ad play to its end (and the completion land).
    void PlayOut() { Pump(6.0f); }

    eng::AdSimulatorHeadless& screen() { return *eng::AdSimulator::Headless(); }
    // An empty string means no full-screen ad is up.
    std::string OnScreen() {
        const auto* ad = screen().Current();
        return ad ? ad->network : "";
    }
    int Count(const std::string& op) const {
        int n = 0;
        for (const auto& t : tracked) n += t == op;
        return n;
    }
    // The list's keys and the networks at them.
    std::vector<std::pair<int, AdsManager::AdsNetwork>> Keys(const std::map<int32_t, AdsManager::DisplayPtr>& list) {
        std::vector<std::pair<int, AdsManager::AdsNetwork>> out;
        for (const auto& [k, o] : list) out.emplace_back(k, o->adsNetworkObj->adsNetwork);
        return out;
    }

    // The manager's hooks point into this fixture; the rest is reset with every global.
    static void ClearManagerHooks() {
        AdsManager::ExecuteOnMainThread.Clear();
        AdsManager::track = nullptr;
        AdsManager::setCurrentAdSdk = nullptr;
        AdsManager::checkInternetImmediatelyNoPing = nullptr;
        AdsManager::onAudioPause.Clear();
        AdsManager::audioPaused = false;
    }

    // A derived fixture that wants other arguments sets them before calling this SetUp.
    std::vector<std::string> extraArgs_ = {"--headless"};
    eng::AdSimulatorSettings settings;
    eng::DateTime start;
    AdsManager* ads = nullptr;
    std::vector<std::string> tracked;
    std::string currentAdSdk;
    std::vector<bool> audioPauses;
};
