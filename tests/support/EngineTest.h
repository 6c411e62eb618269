#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

// A clean process per test (every enrolled global reset), an empty active scene, captured log lines.
//   TEST_F(MyTest, ...) { auto* go = eng::GameObject::Create("A"); Step(3); }
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GlobalState::ResetAll();
        eng::Debug::SetSink([this](eng::LogType type, const std::string& msg) { logs.push_back({type, msg}); });
        eng::SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        eng::GlobalState::ResetAll();
        eng::Debug::SetSink(nullptr);
    }

    // Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) eng::PlayerLoop::RunFrame(dt);
    }
    // Runs frames until `seconds` of unscaled time have gone by.
    void RunFor(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    bool Logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.second.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::pair<eng::LogType, std::string>> logs;
};
