/*
 * Measures two engine costs: a frame with 1,000 suspended coroutines, and the cloning of a
 * 500-object prefab. Both benchmarks begin with an empty world, prepare their objects before the
 * timed loop and clear the world afterwards, so neither inherits objects from the other.
 */
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Waits `seconds` again and again, as blinking lights and delayed calls do.
class Waiter : public eng::Behaviour {
public:
    // Can still be set after AddComponent, because Start runs only in the next frame.
    float seconds = 1.0f;
    int wakes = 0;
    void Start() override { StartCoroutine(Loop()); }

private:
    eng::Routine Loop() {
        // Has no exit of its own; the routine lasts until the world is cleared.
        while (true) {
            co_await eng::WaitForSeconds{seconds};
            ++wakes;
        }
    }
};

// 1,000 routines waiting in WaitForSeconds: range(0) = 1000 waits that never end during
// the run; range(0) = 1 has each one wake about every 6 frames.
void BM_WaitingRoutinesFrame(benchmark::State& state) {
    bench::FreshWorld();
    // Argument 1 gives 0.1 s, about 6 frames of 1/60 s. Argument 0 gives 1000 s, about 60,000
    // frames.
    const float seconds = state.range(0) == 1 ? 0.1f : 1000.0f;
    for (int i = 0; i < 1000; ++i) eng::GameObject::Create("Waiter")->AddComponent<Waiter>()->seconds = seconds;
    eng::PlayerLoop::RunFrame(kFrame);  // Start runs, every routine is waiting
    for (auto _ : state) eng::PlayerLoop::RunFrame(kFrame);
    state.counters["routines"] = static_cast<double>(eng::RoutineScheduler::Count());
    bench::ClearWorld();
}
BENCHMARK(BM_WaitingRoutinesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A prefab of 500 objects: a root, 19 groups of 25 pieces and 5 loose pieces.
nlohmann::json PrefabOf500() {
    using nlohmann::json;
    // Yaw follows x at 10 degrees per unit, so the groups differ in rotation as well as position:
    // Group18 is turned by 180.
    auto node = [](const std::string& name, float x, float z) {
        return json{{"name", name},
                    {"transform", {{"position", {x, 0.0f, z}}, {"rotation", {0.0f, x * 10.0f, 0.0f}},
                                   {"scale", {1.0f, 1.0f, 1.0f}}}}};
    };
    json root = node("Map", 0, 0);
    root["children"] = json::array();
    for (int g = 0; g < 19; ++g) {
        json group = node("Group" + std::to_string(g), static_cast<float>(g), 0);
        group["children"] = json::array();
        for (int p = 0; p < 25; ++p) group["children"].push_back(node("Piece" + std::to_string(p), 0, static_cast<float>(p)));
        root["children"].push_back(group);
    }
    for (int p = 0; p < 5; ++p) root["children"].push_back(node("Loose" + std::to_string(p), -1, static_cast<float>(p)));
    return root;
}

// Counts the object itself and everything below it: 1 + 19 + 19 * 25 + 5 = 500 for the prefab
// above.
int CountObjects(const eng::GameObject* g) {
    int n = 1;
    for (const auto& c : g->children()) n += CountObjects(c.get());
    return n;
}

void BM_Instantiate500ObjectPrefab(benchmark::State& state) {
    bench::FreshWorld();
    std::unique_ptr<eng::GameObject> prefab = eng::PrefabBuilder::Build(PrefabOf500(), "bench:Map");
    prefab->MarkAsAsset();
    const int objects = CountObjects(prefab.get());
    for (auto _ : state) {
        eng::GameObject* copy = eng::Instantiate(prefab.get());
        // Keeps the optimiser from treating the clone as unused.
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // Removes the copy with the timer paused, so the scene doesn't grow from one iteration to
        // the next and only cloning is measured.
        eng::Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    bench::ClearWorld();
}
BENCHMARK(BM_Instantiate500ObjectPrefab)->Unit(benchmark::kMicrosecond);

}  // namespace
