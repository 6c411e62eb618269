#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class GameObject;
class Graphic;

// Turns touches (and the mouse as the first touch, and mouse hover) into pointer events on UI
// objects. Only the topmost raycast-target graphic under a pointer is hit: events never fall
// through to what lies below it. Run once per frame by the UI system, after input.
class EventSystem {
public:
    static EventSystem& current();

    // The topmost graphic under a screen point across all canvases (null when none).
    static Graphic* RaycastGraphic(Vector2 screen);
    static GameObject* Raycast(Vector2 screen);
    // Whether a pointer is over a UI raycast target: the given touch, or any pointer (-1).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Pixels a press must move before it becomes a drag.
    float dragThreshold = 10.0f;

    void Process();
    // Forgets every pointer (tests, scene changes).
    void Reset();

    // The nearest object from `go` upwards with an enabled component implementing H.
    template <class H>
    static GameObject* HandlerFor(GameObject* go);
    template <class H, class F>
    static bool Execute(GameObject* go, F&& call);

private:
    void ProcessPress(PointerEventData& p, GameObject* hit);
    void ProcessMove(PointerEventData& p);
    void ProcessRelease(PointerEventData& p, GameObject* hit, bool cancelled);
    void ProcessHover(PointerEventData& p, GameObject* hit);
    void ProcessScroll(PointerEventData& p, GameObject* hit);

    std::map<int, PointerEventData> pointers_;
    PointerEventData mouse_;
    bool mouseOver_ = false;
    std::set<int> overThisFrame_;
};

}  // namespace eng

namespace eng {

template <class H>
GameObject* EventSystem::HandlerFor(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        for (const auto& c : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
        }
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& call) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    }
    for (auto& t : targets)
        if (Component* c = t.get()) call(*dynamic_cast<H*>(c));
    return !targets.empty();
}

}  // namespace eng
