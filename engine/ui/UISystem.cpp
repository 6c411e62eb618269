#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace eng {

// Only the driver the system names does the work, so the Application's backend and the one
// made on first use never both run.
class UISystem::Driver : public Subsystem {
public:
    ~Driver() override {
        if (UISystem::Get().driver_ == this) UISystem::Get().driver_ = nullptr;
    }
    void PollEvents() override {
        if (UISystem::Get().driver_ == this) UISystem::Get().Tick();
    }
    // After the window and input (-2000 .. -1000), before the game's updates.
    int Order() const override { return -500; }
};

UISystem::UISystem() { UiDrawList::SetBuilder(&UISystem::BuildDrawList); }

UISystem& UISystem::Get() {
    // Never destroyed: canvases may still tell it about changes while the process winds down.
    static UISystem* system = new UISystem();
    return *system;
}

std::unique_ptr<Subsystem> UISystem::CreateBackend() {
    UISystem& s = Get();
    if (s.autoDriver_) PlayerLoop::RemoveSubsystem(s.autoDriver_.get());
    auto d = std::make_unique<Driver>();
    s.driver_ = d.get();
    return d;
}

void UISystem::EnsureInLoop() {
    const auto& subs = PlayerLoop::Subsystems();
    if (driver_ && std::find(subs.begin(), subs.end(), driver_) != subs.end()) return;
    if (!autoDriver_) autoDriver_ = std::make_unique<Driver>();
    driver_ = autoDriver_.get();
    if (std::find(subs.begin(), subs.end(), driver_) == subs.end()) PlayerLoop::AddSubsystem(driver_);
}

void UISystem::Tick() {
    Canvas::ForceUpdateCanvases();
    EventSystem::current().Process();
}

void UISystem::BuildDrawList(UiDrawList& list) {
    for (Canvas* c : Canvas::SortedCanvases()) {
        c->Refresh();
        const UiDrawList& g = c->geometry();
        const uint32_t vbase = static_cast<uint32_t>(list.vertices.size());
        const uint32_t ibase = static_cast<uint32_t>(list.indices.size());
        list.vertices.insert(list.vertices.end(), g.vertices.begin(), g.vertices.end());
        list.indices.reserve(list.indices.size() + g.indices.size());
        for (uint32_t i : g.indices) list.indices.push_back(i + vbase);
        for (UiBatch b : g.batches) {
            b.firstIndex += ibase;
            UiBatch* last = list.batches.empty() ? nullptr : &list.batches.back();
            // Runs that continue the previous one merge across canvases.
            if (last && last->texture == b.texture && last->shader == b.shader && last->clipped == b.clipped &&
                (!b.clipped || last->clip == b.clip) && last->firstIndex + last->indexCount == b.firstIndex)
                last->indexCount += b.indexCount;
            else
                list.batches.push_back(b);
        }
    }
}

}  // namespace eng
