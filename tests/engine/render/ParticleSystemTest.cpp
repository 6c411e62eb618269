/*
 * Steps a particle system by hand and checks how many particles live, what state they carry and
 * when the stopped callback fires. Make builds each system while its object is inactive, applies
 * the test's own settings over quiet defaults and then activates it. Simulate moves time forward
 * from there, except in the stop action test, which runs whole frames. Expected counts follow from
 * the sum of the steps so far, so steps can't be reordered or resized without working the numbers
 * out again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace eng;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // A quiet system: no steady emission, long-lived particles, fixed seed.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup = {}) {
        GameObject* go = GameObject::Create("Fx");
        // The object stays inactive until setup has run, so activation meets the final settings
        // rather than half-filled ones.
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = {10, 10};
        ps->looping = false;
        ps->seed = 42;
        if (setup) setup(*ps);
        go->SetActive(true);
        return ps;
    }
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndCycles) {
    Make([](ParticleSystem& p) {
        // The second burst gives 5 particles at 0.5 s and 5 more one interval later, at 0.75 s.
        // That makes 10 alive at 0.1 s, 15 at 0.55 s and 20 at 0.8 s; the 10 s lifetime keeps
        // deaths out of the sums.
        p.bursts = {ParticleBurst{0.0f, 10, 1, 0.0f}, ParticleBurst{0.5f, 5, 2, 0.25f}};
    });
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Simulate(0.45f);  // t = 0.55
    EXPECT_EQ(ps->particleCount(), 15);
    ps->Simulate(0.25f);  // t = 0.8
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Simulate(1.0f);  // both cycles used up
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, RateLifetimeAndTheCap) {
    Make([](ParticleSystem& p) {
        p.rateOverTime = 50;
        p.startLifetime = {0.5f, 0.5f};
        p.looping = true;
    });
    // Two seconds is four lifetimes, so births and deaths have evened out: 50 per second × 0.5 s =
    // 25.
    ps->Simulate(2.0f);
    // Steady state: rate × lifetime alive.
    EXPECT_NEAR(ps->particleCount(), 25, 2);
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, 0.5f);
    // The cap now lies below the live count. The particles already there may stay, but 100 new
    // ones would break the bound of 27.
    ps->maxParticles = 10;
    ps->Emit(100);
    EXPECT_LE(ps->particleCount(), 25 + 2);
    ps->Clear();
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StoppedCallbackOnceWhenTheLastParticleDies) {
    Make([](ParticleSystem& p) {
        p.bursts = {ParticleBurst{0.0f, 6, 1, 0.0f}};
        p.startLifetime = {1.0f, 1.0f};
        p.duration = 0.5f;
    });
    int calls = 0;
    ps->stopped += [&](ParticleSystem* s) {
        EXPECT_EQ(s, ps);
        ++calls;
    };
    ps->Simulate(0.7f);  // duration over: no longer playing, particles still alive
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_EQ(calls, 0);
    // The total is now 1.2 s, past the 1 s life of particles born at time 0.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(calls, 1);
    ps->Simulate(1.0f);
    EXPECT_EQ(calls, 1);
    // Playing again and stopping with clear reports at once.
    ps->Play();
    ps->Simulate(0.1f);
    ps->Stop(true, true);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopActionDisablesTheObject) {
    Make([](ParticleSystem& p) {
        p.bursts = {ParticleBurst{0.0f, 3, 1, 0.0f}};
        p.startLifetime = {0.2f, 0.2f};
        p.duration = 0.1f;
        p.stopAction = ParticleStopAction::Disable;
    });
    // Both the 0.1 s duration and the 0.2 s lifetime must run out within these frames before the
    // action applies.
    Step(30);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(ParticleSystemTest, SizeColourAndGravityOverLife) {
    Make([](ParticleSystem& p) {
        p.bursts = {ParticleBurst{0.0f, 20, 1, 0.0f}};
        p.startLifetime = {2, 2};
        p.startSize = {1, 1};
        p.startSpeed = {0, 0};
        p.sizeOverLifetime = {1.0f, 0.0f};
        p.colorOverLifetime = {GradientKey{0.0f, Color::white()}, GradientKey{1.0f, Color{1, 0, 0, 0}}};
        p.gravityModifier = 1.0f;
    });
    ps->Simulate(1.0f);  // half of the life
    ASSERT_EQ(ps->particleCount(), 20);
    for (const auto& p : ps->particles()) {
        // At age 1 of 2, size, green and alpha are each halfway from 1 to 0. Start speed is zero,
        // so the vertical velocity is one second of gravity alone.
        EXPECT_NEAR(p.size, 0.5f, 0.03f);
        EXPECT_NEAR(p.color.g, 0.5f, 0.03f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
        EXPECT_NEAR(p.velocity.y, -9.81f, 0.3f);
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
    Make([](ParticleSystem& p) {
        p.shape = ParticleShape::Sphere;
        p.radius = 2.0f;
        p.emitFromShell = true;
        p.startSpeed = {1, 1};
        p.bursts = {ParticleBurst{0.0f, 50, 1, 0.0f}};
    });
    ps->Simulate(0.01f);
    // At speed 1 a particle drifts at most 0.01 in this step, well inside the tolerance.
    for (const auto& p : ps->particles()) EXPECT_NEAR(p.position.magnitude(), 2.0f, 0.05f);
    ps->Clear();
    ps->shape = ParticleShape::Box;
    ps->boxSize = {2, 4, 6};
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        // The box is centred on the emitter, so each limit is half of boxSize. No time passes
        // after Emit, so motion can't carry a particle outside.
        EXPECT_LE(std::abs(p.position.x), 1.0f);
        EXPECT_LE(std::abs(p.position.y), 2.0f);
        EXPECT_LE(std::abs(p.position.z), 3.0f);
    }
    ps->Clear();
    ps->shape = ParticleShape::Cone;
    ps->angle = 0.0f;
    ps->Emit(20);
    for (const auto& p : ps->particles()) EXPECT_GT(p.velocity.normalized().z, 0.99f);  // along the emitter's forward
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        Make([space](ParticleSystem& p) {
            p.simulationSpace = space;
            p.shape = ParticleShape::Point;
            p.startSpeed = {0, 0};
            p.bursts = {ParticleBurst{0.0f, 1, 1, 0.0f}};
        });
        ps->transform()->SetPosition({5, 0, 0});
        ps->Play();
        ps->Simulate(0.05f);
        ASSERT_EQ(ps->particleCount(), 1);
        ps->transform()->SetPosition({-5, 0, 0});
        ps->Simulate(0.05f);
        const Vector3 stored = ps->particles()[0].position;
        // A stored position is already in world space in one mode and relative to the emitter in
        // the other. The particle is born with the emitter at x = 5; after the move to -5 it reads
        // 5 in World and -5 in Local.
        const Vector3 world = space == SimulationSpace::World ? stored : ps->transform()->TransformPoint(stored);
        EXPECT_NEAR(world.x, space == SimulationSpace::World ? 5.0f : -5.0f, 1e-3f);
    }
}

}  // namespace
