/*
 * Shared base for physics tests: it gives each test an empty scene, builders for common bodies and
 * a way to run whole frames. A test places objects with Box, Ball, Character or Ground, adds a
 * ContactLog where it wants callbacks recorded, calls Step, and then reads the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Writes down every contact callback its object receives.
class ContactLog : public eng::Component {
public:
    // Kept in the order received. "+" marks an enter and "-" an exit, followed by the other
    // object's name, as in "trigger+ Ground".
    std::vector<std::string> lines;
    void OnTriggerEnter(eng::Collider* c) override { lines.push_back("trigger+ " + c->name()); }
    void OnTriggerExit(eng::Collider* c) override { lines.push_back("trigger- " + c->name()); }
    void OnCollisionEnter(const eng::Collision& c) override { lines.push_back("collision+ " + c.gameObject()->name()); }
    void OnCollisionExit(const eng::Collision& c) override { lines.push_back("collision- " + c.gameObject()->name()); }
};

// A fresh scene per test, stepped at the fixed rate.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset removes all scenes, so it has to come before the new one is created.
        eng::GlobalState::ResetAll();
        eng::SceneManager::CreateScene("PhysicsTest");
    }
    void TearDown() override { eng::GlobalState::ResetAll(); }
    static void Step(int frames = 1) {
        // Hands each frame exactly one fixed step's worth of time, so frames and physics steps
        // stay matched.
        for (int i = 0; i < frames; ++i) eng::PlayerLoop::RunFrame(eng::Time::fixedDeltaTime);
    }
    // Adds a collider but no Rigidbody, unlike Ball.
    static eng::GameObject* Box(const std::string& name, eng::Vector3 pos, eng::Vector3 size, bool trigger = false) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* b = go->AddComponent<eng::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return go;
    }
    // A sphere body that code moves around.
    static eng::GameObject* Ball(const std::string& name, eng::Vector3 pos, float radius = 0.5f) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<eng::Rigidbody>();
        go->AddComponent<eng::SphereCollider>()->radius = radius;
        return go;
    }
    static eng::CharacterController* Character(eng::Vector3 feet) {
        auto* go = eng::GameObject::Create("Character");
        go->transform()->SetPosition(feet);
        auto* cc = go->AddComponent<eng::CharacterController>();
        // Lifts the shape one unit above the transform, so the position passed in is the feet and
        // not the middle.
        cc->center = {0, 1, 0};
        return cc;
    }
    // Ground whose top face is at y = 0.
    static eng::GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
};
