/*
 * Times frames of the whole player loop while ten thousand looping tweens are alive, and
 * separately the cost of creating and killing one tween. Each frame benchmark starts from a fresh
 * world, sets up its tweens outside the timed part and hands over to a shared runner. The runner
 * plays one untimed frame, times the rest, sets the counters and clears the world, so a benchmark
 * that uses it must not clear the world itself.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<eng::Transform*> Objects(int n) {
    std::vector<eng::Transform*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        eng::Transform* t = eng::GameObject::Create("Hazard")->transform();
        // Lays the objects out on a grid 100 wide: i = 250 gives x = 50 and z = 2, because i / 100
        // is an integer division.
        t->SetPosition({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
        out.push_back(t);
    }
    return out;
}

// Runs frames of the whole loop and reports the allocations made per frame.
void RunFrames(benchmark::State& state) {
    // This frame has to run before the counter is read, so that what the tweens allocate while
    // starting stays out of allocs/frame.
    eng::PlayerLoop::RunFrame(kFrame);  // the tweens start
    const auto before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        eng::PlayerLoop::RunFrame(kFrame);
        ++frames;
    }
    // An average over the timed frames; the divisor falls back to 1 so that zero frames cannot
    // divide by zero.
    state.counters["allocs/frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1);
    // Read while the tweens still exist, so it has to stay above the call that clears the world.
    state.counters["tweens"] = eng::Tweens::TotalActive();
    // One item is one tween in one frame: 600 frames count as 6,000,000 items.
    state.SetItemsProcessed(frames * kTweens);
    bench::ClearWorld();
}

void BM_TweenFrame_Move(benchmark::State& state) {
    bench::FreshWorld();
    for (eng::Transform* t : Objects(kTweens))
        eng::Tweens::Move(t, t->position() + eng::Vector3{0, 3, 6}, 2.0f)
            ->SetLoops(-1, eng::LoopType::Yoyo)
            ->SetEase(eng::Ease::InOutSine);
    RunFrames(state);
}
BENCHMARK(BM_TweenFrame_Move)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_MoveLocalChild(benchmark::State& state) {
    // Tweened objects under a moving parent: the world position goes through the parent.
    bench::FreshWorld();
    eng::Transform* rig = eng::GameObject::Create("Rig")->transform();
    for (int i = 0; i < kTweens; ++i) {
        eng::Transform* t = eng::GameObject::Create("Piece", rig)->transform();
        eng::Tweens::MoveLocalY(t, 2.0f, 1.0f)->SetLoops(-1, eng::LoopType::Yoyo);
    }
    RunFrames(state);
}
BENCHMARK(BM_TweenFrame_MoveLocalChild)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_RotateScale(benchmark::State& state) {
    bench::FreshWorld();
    auto objects = Objects(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        eng::Transform* t = objects[static_cast<size_t>(i)];
        // Odd indices rotate and even ones scale, so the two kinds get 5,000 tweens each and
        // alternate in creation order.
        if (i % 2)
            eng::Tweens::Rotate(t, {0, 180, 0}, 1.5f)->SetLoops(-1, eng::LoopType::Incremental)->SetEase(eng::Ease::Linear);
        else
            eng::Tweens::Scale(t, 1.5f, 0.5f)->SetLoops(-1, eng::LoopType::Yoyo)->SetEase(eng::Ease::OutBack);
    }
    RunFrames(state);
}
BENCHMARK(BM_TweenFrame_RotateScale)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_Float(benchmark::State& state) {
    bench::FreshWorld();
    // The setters keep a reference to this vector, so it must outlive the tweens. It has its full
    // size from the start, and each setter copies i and writes only its own slot.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i)
        eng::Tweens::Float(0.0f, 1.0f, 1.0f, [&values, i](float v) { values[static_cast<size_t>(i)] = v; })
            ->SetLoops(-1, eng::LoopType::Restart);
    RunFrames(state);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenFrame_Float)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_Path(benchmark::State& state) {
    bench::FreshWorld();
    for (eng::Transform* t : Objects(kTweens)) {
        const eng::Vector3 p = t->position();
        // The points are offsets from the object's own start, so the path has the same shape in
        // every grid cell.
        eng::Tweens::Path(t, {p + eng::Vector3{2, 0, 0}, p + eng::Vector3{2, 0, 2}, p + eng::Vector3{0, 1, 2}}, 3.0f,
                          eng::PathType::CatmullRom, true)
            ->SetLoops(-1)
            ->SetEase(eng::Ease::Linear);
    }
    RunFrames(state);
}
BENCHMARK(BM_TweenFrame_Path)->Unit(benchmark::kMicrosecond);

// Creating and killing a tween, as a path mover does once per leg.
void BM_TweenCreateKill(benchmark::State& state) {
    bench::FreshWorld();
    eng::Transform* t = eng::GameObject::Create("Mover")->transform();
    // No frame runs in this loop, so the time covers only creating the tween, attaching the
    // callback and killing it.
    for (auto _ : state) {
        eng::Tween* tw = eng::Tweens::MoveLinear(t, {1, 2, 3}, 1.0f)->OnComplete([] {});
        tw->Kill();
    }
    bench::ClearWorld();
}
BENCHMARK(BM_TweenCreateKill);

}  // namespace
