/*
 * Drives tweens by hand, one fixed-length frame at a time, so results do not depend on real time.
 * A test creates objects, starts tweens on them, steps frames, then compares positions or the
 * order of logged callbacks.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// A fresh scene and clock per test; frames of a fixed length drive the tweens.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GlobalState::ResetAll();
        // Set for each test, so a changed default ease cannot leak into the next one.
        eng::Tween::defaultEase = eng::Ease::OutQuad;
        eng::SceneManager::CreateScene("TweenTest");
    }
    void TearDown() override {
        eng::Tweens::KillAll();
        // Counted before the reset, so this checks KillAll itself.
        EXPECT_EQ(eng::Tweens::TotalActive(), 0);
        eng::GlobalState::ResetAll();
    }

    // Five frames at the default step advance 0.5 s.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) eng::PlayerLoop::RunFrame(dt);
    }
    static eng::Transform* NewObject(const std::string& name = "Mover", eng::Vector3 at = {}) {
        eng::Transform* t = eng::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    // Records callback names in order.
    std::vector<std::string> log;
    // The callback owns a copy of the name but points at this fixture, so it must not run after
    // the test ends.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

// Evaluates both vectors once and reports each axis that is off, not just the first.
#define EXPECT_VEC3_NEAR(a, b, tol)          \
    do {                                     \
        const eng::Vector3 va_ = (a);        \
        const eng::Vector3 vb_ = (b);        \
        EXPECT_NEAR(va_.x, vb_.x, tol) << #a; \
        EXPECT_NEAR(va_.y, vb_.y, tol) << #a; \
        EXPECT_NEAR(va_.z, vb_.z, tol) << #a; \
    } while (0)
