/*
 * Runs the frame: it advances the clocks, then calls subsystems and components phase by phase in a
 * fixed order. Components sit in one list per phase and remember their index there, so they can
 * leave without a search. Start calls wait in a queue that is flushed before the fixed steps,
 * before Update and before LateUpdate. All of this lives in one shared LoopState with no locking,
 * so it belongs to a single thread.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

// Removed components leave a null in items, and holes tells Compact that there is something to
// close up.
struct PhaseList {
    std::vector<Component*> items;
    bool holes = false;
};

struct LoopState {
    PhaseList phases[3];
    std::vector<Ref<Component>> starts;
    std::vector<Subsystem*> subsystems;
    double accumulator = 0.0;
    int lastFixedSteps = 0;
};

LoopState& L() {
    static LoopState s;
    return s;
}

}  // namespace

// Friend access to the per-component list slots.
class ComponentLists {
public:
    static void Add(Component* c) {
        for (int p = 0; p < 3; ++p) {
            // A listIndex_ of -1 means not listed, so adding a component twice does no harm.
            if (!c->inPhase_[p] || c->listIndex_[p] >= 0) continue;
            auto& v = L().phases[p].items;
            c->listIndex_[p] = static_cast<int>(v.size());
            v.push_back(c);
        }
    }
    static void Remove(Component* c, int p) {
        const int i = c->listIndex_[p];
        if (i < 0) return;
        auto& pl = L().phases[p];
        if (static_cast<size_t>(i) < pl.items.size() && pl.items[static_cast<size_t>(i)] == c) {
            // The entry is nulled rather than erased, because Run may be walking this list and the
            // other components' stored indices must stay right.
            pl.items[static_cast<size_t>(i)] = nullptr;
            pl.holes = true;
        }
        c->listIndex_[p] = -1;
    }
    static void Run(int p) {
        auto& pl = L().phases[p];
        // The count is taken up front, so components added during the phase wait for its next run.
        // Access goes by index because push_back may move the storage.
        const size_t n = pl.items.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = pl.items[i];
            if (!c || !c->started_ || !c->enabledState_) continue;
            switch (p) {
                case 0: c->FixedUpdate(); break;
                case 1: c->Update(); break;
                default: c->LateUpdate(); break;
            }
        }
        Compact(pl, p);
    }
    static void Compact(PhaseList& pl, int phase) {
        if (!pl.holes) return;
        auto& v = pl.items;
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[w] = v[r];
            // Moved components must learn their new index, or a later Remove would miss them.
            v[w]->listIndex_[phase] = static_cast<int>(w);
            ++w;
        }
        v.resize(w);
        pl.holes = false;
    }
    static void Drop(Component* c, int p) {
        // With the flag cleared, a later Add skips this phase too.
        c->inPhase_[p] = false;
        Remove(c, p);
    }
    static bool Start(Component* c) {
        if (c->started_ || !c->enabledState_ || c->destroyed_) return false;
        // Set before the call, so a flush from inside Start can't start the component again.
        c->started_ = true;
        c->Start();
        return true;
    }
    static bool Enabled(Component* c) { return c->enabledState_; }
};

void PlayerLoop::Register(Component* c) { ComponentLists::Add(c); }
void PlayerLoop::Unregister(Component* c) {
    for (int p = 0; p < 3; ++p) ComponentLists::Remove(c, p);
}
void PlayerLoop::DropFromPhase(Component* c, Phase p) { ComponentLists::Drop(c, static_cast<int>(p)); }
void PlayerLoop::QueueStart(Component* c) { L().starts.emplace_back(c); }

void PlayerLoop::FlushStarts() {
    // Start may add components, which queue their own Start: run until none is left.
    while (!L().starts.empty()) {
        // The batch is moved out, since Start may append to the queue while it is walked. A
        // component that is disabled at this point is dropped and needs to be queued again.
        auto batch = std::move(L().starts);
        L().starts.clear();
        for (auto& r : batch)
            if (Component* c = r.get()) ComponentLists::Start(c);
    }
}

int PlayerLoop::lastFixedSteps() { return L().lastFixedSteps; }

void PlayerLoop::AddSubsystem(Subsystem* s) {
    auto& v = L().subsystems;
    if (std::find(v.begin(), v.end(), s) != v.end()) return;
    v.push_back(s);
    // The stable sort keeps subsystems of equal Order in the sequence they were added.
    std::stable_sort(v.begin(), v.end(), [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
}
void PlayerLoop::RemoveSubsystem(Subsystem* s) { std::erase(L().subsystems, s); }
const std::vector<Subsystem*>& PlayerLoop::Subsystems() { return L().subsystems; }

void PlayerLoop::RunFrame(float unscaledDt) {
    auto& st = L();
    // A snapshot, since a subsystem may add or remove others; its storage is kept between
    // frames so the frame itself allocates nothing.
    static std::vector<Subsystem*> subs;
    subs.assign(st.subsystems.begin(), st.subsystems.end());

    Time::frameCount += 1;
    Time::unscaledDeltaTime = unscaledDt;
    Time::unscaledTime += unscaledDt;
    Time::realtimeSinceStartup += unscaledDt;
    // Scaled time is capped after a long frame, while the unscaled clocks above take the full
    // length. With a maximum of 0.1, a 0.5 second frame at time scale 1 advances scaled time by
    // 0.1.
    const float clamped = std::min(unscaledDt, Time::maximumDeltaTime);
    const float dt = clamped * std::max(0.0f, Time::timeScale);
    Time::deltaTime = dt;
    Time::time += dt;
    Time::smoothDeltaTime = Time::smoothDeltaTime * 0.8f + dt * 0.2f;

    for (auto* s : subs) s->PollEvents();
    FlushStarts();

    // Fixed steps over scaled time.
    st.accumulator += dt;
    st.lastFixedSteps = 0;
    const float fdt = Time::fixedDeltaTime;
    const double frameTime = Time::time;
    double fixedClock = Time::fixedTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next
    // frame. The small tolerance keeps rounding from delaying a step that is due, and a step
    // length of zero or less skips the loop, which would otherwise never end.
    while (fdt > 0.0f && st.accumulator + 1e-9 >= fdt) {
        st.accumulator -= fdt;
        fixedClock += fdt;
        Time::fixedTime = fixedClock;
        Time::inFixedTimeStep = true;
        // Code that runs in a step sees the step length as deltaTime; the frame's own value comes
        // back after the loop.
        Time::deltaTime = fdt;
        for (auto* s : subs) s->FixedStep(fdt);
        ComponentLists::Run(0);
        Time::inFixedTimeStep = false;
        ++st.lastFixedSteps;
    }
    Time::deltaTime = dt;
    Time::time = frameTime;

    // Components created during the fixed steps get their Start before their first Update.
    FlushStarts();
    ComponentLists::Run(1);
    RoutineScheduler::ResumeFrame();
    for (auto* s : subs) s->PostUpdate();
    // The same for those created in Update, in routines or in PostUpdate, ahead of LateUpdate.
    FlushStarts();
    ComponentLists::Run(2);
    for (auto* s : subs) s->Render();
    RoutineScheduler::ResumeEndOfFrame();
    // Destruction comes after rendering and the end-of-frame routines, so destroyed objects remain
    // usable through all of them.
    ObjectRegistry::ProcessDestroyQueue();
    SceneManager::Update();
    for (auto* s : subs) s->EndFrame();
}

void PlayerLoop::ForEachEnabled(const std::function<void(Component*)>& fn) {
    // Weak references are gathered first, so fn may destroy components or change the hierarchy
    // without upsetting the walk.
    std::vector<Ref<Component>> all;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        for (const auto& c : g->components())
            if (ComponentLists::Enabled(c.get())) all.emplace_back(c.get());
        for (const auto& ch : g->children()) walk(ch.get());
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* r : s->GetRootGameObjects()) walk(r);
    for (auto& r : all)
        if (Component* c = r.get()) fn(c);
}

void PlayerLoop::Reset() {
    auto& st = L();
    for (auto& pl : st.phases) {
        for (Component* c : pl.items)
            if (c) c->listIndex_[0] = c->listIndex_[1] = c->listIndex_[2] = -1;
        pl.items.clear();
        pl.holes = false;
    }
    // Subsystems stay registered.
    st.starts.clear();
    st.accumulator = 0.0;
    st.lastFixedSteps = 0;
}

}  // namespace eng
