/*
 * Shared ground for the ad simulator tests: SetUp starts a headless application and parses the ad
 * settings into a member, a test edits that member and calls Use to put it in force, and Pump then
 * steps frames and the ad worker together.
 */
#pragma once
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdMobSdk.h"
#include "engine/sdk/AdSimulator.h"
#include "engine/sdk/AdSimulatorHeadless.h"
#include "engine/sdk/AdSimulatorSettings.h"
#include "engine/sdk/AppLovinSdk.h"
#include "engine/sdk/VendoradsSdk.h"
#include "tests/support/EngineTest.h"

// The stand-in SDKs over the repository's ad settings; EngineTest resets them around each test.
class AdSimFixture : public EngineTest {
protected:
    using N = eng::AdSimNetwork;
    using K = eng::AdSimKind;

    void SetUp() override {
        EngineTest::SetUp();
        eng::Application::Init({"--headless"});
        settings = eng::AdSimulatorSettings::Parse(eng::Resources::ReadJson("AdNetworks"), "AdNetworks.json");
    }
    void Use() { eng::AdSimulatorSettings::Use(settings); }
    void Pump(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest frame, so 4.9 s in steps of 0.1 s gives 49 frames even
        // if the float quotient falls just short.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            eng::PlayerLoop::RunFrame(dt);
            eng::AdSimulator::WaitForWorker();
        }
    }
    eng::AdSimulatorHeadless& screen() { return *eng::AdSimulator::Headless(); }
    eng::AdSimulatorSettings settings;
};
