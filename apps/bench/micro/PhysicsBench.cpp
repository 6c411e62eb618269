// One physics step of a busy map: 300 hazards moving every step around the character,
// a few pick-up triggers and the ground. Reports the median and p99 of single steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "BenchWorld.h"

namespace {

using namespace eng;

// One hazard's circular path in the ground plane. The transform belongs to its object in the
// scene, so the pointer is good only until the world is cleared.
struct Hazard {
    Transform* t;
    Vector3 centre;
    float radius, speed, phase;
};

// bodies: hazards carry a Rigidbody, so they also pair with the ground (what the
// static/static filter saves).
void PhysicsStep(benchmark::State& state, bool bodies) {
    bench::FreshWorld();
    PhysicsWorld& world = PhysicsWorld::Get();

    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so its top lies at y = 0.
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};

    std::vector<Hazard> hazards;
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("Hazard");
        // Lays the hazards out in 20 columns and 15 rows, 6 apart: x runs from -57 to 57 and z
        // from -42 to 42.
        const float gx = static_cast<float>(i % 20) * 6.0f - 57.0f;
        const float gz = static_cast<float>(i / 20) * 6.0f - 42.0f;
        go->transform()->SetPosition({gx, 0.5f, gz});
        if (bodies) go->AddComponent<Rigidbody>();
        // Cycles through the shapes, giving 100 hazards of each.
        switch (i % 3) {
            case 0: go->AddComponent<BoxCollider>()->size = {1.5f, 1, 1.5f}; break;
            case 1: go->AddComponent<SphereCollider>()->radius = 0.6f; break;
            default: go->AddComponent<CapsuleCollider>()->direction = 0; break;
        }
        // The remainders 5 and 7 vary the orbits: radii from 1.5 to 2.7 and speeds from 1.0 to 2.2
        // radians per second. The index serves as the phase, so neighbours are out of step.
        hazards.push_back({go->transform(), {gx, 0.5f, gz}, 1.5f + static_cast<float>(i % 5) * 0.3f,
                           1.0f + static_cast<float>(i % 7) * 0.2f, static_cast<float>(i)});
    }
    for (int i = 0; i < 20; ++i) {
        auto* d = GameObject::Create("Diamond");
        d->transform()->SetPosition({static_cast<float>(i) * 3.0f - 30.0f, 0.7f, 1.5f});
        auto* s = d->AddComponent<SphereCollider>();
        s->radius = 0.4f;
        s->isTrigger = true;
    }
    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0.1f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};

    std::vector<double> samples, moves;
    // Room for 65,536 samples up front, so runs up to that length don't reallocate between steps.
    samples.reserve(1 << 16);
    moves.reserve(1 << 16);
    float t = 0.0f;
    const float dt = Time::fixedDeltaTime;
    for (auto _ : state) {
        // Time advances by the fixed step and not by the clock, so the motion is the same on a
        // slow or a fast machine.
        t += dt;
        for (auto& h : hazards) {
            const float a = h.phase + t * h.speed;
            // Hazards move before the clock starts, so setting their positions isn't timed
            // directly.
            h.t->SetPosition(h.centre + Vector3{std::cos(a), 0, std::sin(a)} * h.radius);
        }
        // The character runs in a wide circle through the field.
        const Vector3 heading{std::cos(t * 0.3f), 0, std::sin(t * 0.3f)};
        const auto begin = std::chrono::steady_clock::now();
        // Walks at 10 units per second: a step of 0.02 s would cover 0.2. The gravity term is the
        // speed gained over ten steps, applied for one, and pulls the character towards the
        // ground.
        cc->Move(heading * (10.0f * dt) + Physics::gravity() * (dt * dt * 10.0f));
        const auto moved = std::chrono::steady_clock::now();
        world.FixedStep(dt);
        const auto end = std::chrono::steady_clock::now();
        moves.push_back(std::chrono::duration<double>(moved - begin).count());
        // Covers both the character's move and the world step, while moves holds the first part
        // alone.
        const double s = std::chrono::duration<double>(end - begin).count();
        samples.push_back(s);
        state.SetIterationTime(s);
    }
    // Sorts the samples in place and converts seconds to microseconds. With 1,000 samples, pct 99
    // picks index 990; the min keeps the index in range.
    auto percentile = [](std::vector<double>& v, size_t pct) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * pct / 100)] * 1e6;
    };
    state.counters["median_us"] = percentile(samples, 50);
    state.counters["p99_us"] = percentile(samples, 99);
    state.counters["move_median_us"] = percentile(moves, 50);
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    bench::ClearWorld();
}

// Without rigidbodies the hazards are bare colliders, the baseline for the variant below.
void BM_PhysicsStep300Hazards(benchmark::State& state) { PhysicsStep(state, false); }
void BM_PhysicsStep300HazardBodies(benchmark::State& state) { PhysicsStep(state, true); }

// Manual time makes the library use the value from SetIterationTime, which leaves out the hazard
// updates and the bookkeeping.
BENCHMARK(BM_PhysicsStep300Hazards)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep300HazardBodies)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
