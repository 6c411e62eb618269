/*
 * Turns touches and the mouse into calls on handler components. Each frame Process raycasts every
 * touch, updates its hover, then presses or moves it, and finally releases it if it ended; the
 * mouse is handled only when there are no touches. State is kept per finger between frames, so a
 * release can be matched with the object that was pressed. Handlers are looked up from the hit
 * graphic towards the root.
 */
#include "engine/ui/EventSystem.h"

#include <set>

#include "engine/core/GlobalState.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

EventSystem& EventSystem::current() {
    static EventSystem system;
    // The static initialiser runs once, so repeated calls don't enrol the reset again.
    [[maybe_unused]] static const bool enrolled = GlobalState::Enrol("EventSystem", [] { system.Reset(); }, GlobalState::Engine);
    return system;
}

Graphic* EventSystem::RaycastGraphic(Vector2 screen) {
    auto canvases = Canvas::SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        // Brings the draw order up to date before it is searched. Both loops run backwards because
        // the last thing drawn is the topmost.
        c->Refresh();
        const auto& order = c->drawOrder();
        for (auto g = order.rbegin(); g != order.rend(); ++g) {
            Graphic* gr = g->graphic;
            if (!gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
            if (g->clipped && !g->clip.Contains(screen)) continue;
            if (!gr->Raycast(screen)) continue;
            // A graphic refused here, or by the tests above, doesn't block the pointer: the search
            // goes on to whatever was drawn before it.
            if (!CanvasGroup::AllowsRaycasts(gr->gameObject())) continue;
            return gr;
        }
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    Graphic* g = RaycastGraphic(screen);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) {
        if (mouseOver_) return true;
        for (const auto& [id, p] : pointers_)
            if (p.pointerEnter.get()) return true;
        return !overThisFrame_.empty();
    }
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end() && it->second.pointerEnter.get()) return true;
    // Covers a touch that ended this frame: Process has already erased its pointer, but the hit is
    // still remembered until the next frame.
    return overThisFrame_.count(pointerId) > 0;
}

void EventSystem::Reset() {
    pointers_.clear();
    mouse_ = PointerEventData{};
    mouseOver_ = false;
    overThisFrame_.clear();
}

void EventSystem::Process() {
    overThisFrame_.clear();
    std::set<int> seen;
    const int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        PointerEventData& p = pointers_[t.fingerId];
        p.pointerId = t.fingerId;
        p.delta = t.position - p.position;
        // A new pointer has no earlier position, so the difference would be a false jump from its
        // default one.
        if (!p.pressed) p.delta = Vector2{};
        p.position = t.position;
        GameObject* hit = Raycast(t.position);
        if (hit) overThisFrame_.insert(t.fingerId);
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessHover(p, hit);
        if (!p.pressed) {
            // A touch seen for the first time, whatever its phase, goes down first.
            ProcessPress(p, hit);
        } else {
            ProcessMove(p);
        }
        // A touch that starts and ends within one frame has just been pressed above, so it still
        // gets a full press and release. The hover is cleared before the pointer is erased so that
        // exit handlers run.
        if (ending) {
            ProcessRelease(p, hit, t.phase == TouchPhase::Canceled);
            ProcessHover(p, nullptr);
            pointers_.erase(t.fingerId);
        }
    }
    // Touches that vanished without ending.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        // Treated as cancelled: the pressed object gets its pointer up and a running drag ends,
        // but nothing is clicked.
        ProcessRelease(it->second, nullptr, true);
        ProcessHover(it->second, nullptr);
        it = pointers_.erase(it);
    }
    // The mouse hovering with no button down.
    if (n == 0 && Input::mousePresent()) {
        const Vector3 m = Input::mousePosition();
        mouse_.pointerId = -1;
        mouse_.position = Vector2{m.x, m.y};
        GameObject* hit = Raycast(mouse_.position);
        ProcessHover(mouse_, hit);
        mouseOver_ = hit != nullptr;
        ProcessScroll(mouse_, hit);
    } else if (n == 0) {
        ProcessHover(mouse_, nullptr);
        mouseOver_ = false;
    }
}

// The press belongs to the nearest object that handles pointer down; without one, to the nearest
// that handles clicks, so a click-only object can still be clicked. The drag object is looked up
// separately and may be a different one, such as a scrolling parent around a button.
void EventSystem::ProcessPress(PointerEventData& p, GameObject* hit) {
    p.pressed = true;
    p.pressPosition = p.position;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.rawPointerPress = hit;
    GameObject* press = HandlerFor<IPointerDownHandler>(hit);
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    else press = HandlerFor<IPointerClickHandler>(hit);
    p.pointerPress = press;
    GameObject* drag = HandlerFor<IDragHandler>(hit);
    p.pointerDrag = drag;
    if (drag) Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessMove(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging) {
        // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag, while (6,
        // 7), about 9.2, doesn't. The distance is taken from the press position, so slow movement
        // adds up over frames.
        const bool far = (p.position - p.pressPosition).magnitude() >= dragThreshold;
        if (p.useDragThreshold && !far) return;
        // With a threshold of 0 a still pointer counts as far enough, so this waits for real
        // movement.
        if (p.position == p.pressPosition && p.useDragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        GameObject* press = p.pointerPress.get();
        // When one object handles both press and drag, it keeps its press and stays eligible for a
        // click.
        if (press && press != drag) {
            // The drag takes over: the pressed button lets go and will not click.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    if (p.dragging && (p.delta.x != 0.0f || p.delta.y != 0.0f))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

// Calls run in a fixed order: pointer up, click, end of drag. A click needs the release to resolve
// to the same object as the press, so sliding off a button before letting go cancels it. The state
// is cleared last because the handlers receive it.
void EventSystem::ProcessRelease(PointerEventData& p, GameObject* hit, bool cancelled) {
    GameObject* press = p.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* click = HandlerFor<IPointerClickHandler>(hit);
    if (!cancelled && press && press == click && p.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
}

void EventSystem::ProcessScroll(PointerEventData& p, GameObject* hit) {
    p.scrollDelta = Input::mouseScrollDelta();
    if (p.scrollDelta.x == 0.0f && p.scrollDelta.y == 0.0f) return;
    // The scroll goes to the nearest handler at or above the hit, so a list scrolls even when the
    // pointer is over one of its items.
    if (GameObject* h = HandlerFor<IScrollHandler>(hit)) Execute<IScrollHandler>(h, [&](IScrollHandler& s) { s.OnScroll(p); });
}

// Only the part of the hierarchy that differs is notified. Moving from A to B under one panel
// exits A and enters B, while the panel, the common ancestor, hears nothing. A null hit exits the
// whole old chain.
void EventSystem::ProcessHover(PointerEventData& p, GameObject* hit) {
    GameObject* old = p.pointerEnter.get();
    if (old == hit) return;
    std::set<const GameObject*> newChain;
    for (GameObject* g = hit; g; g = g->parent()) newChain.insert(g);
    const GameObject* common = nullptr;
    for (GameObject* g = old; g; g = g->parent()) {
        if (newChain.count(g)) {
            common = g;
            break;
        }
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    // Stored before the enter calls, so their handlers already see the new object in pointerEnter.
    p.pointerEnter = hit;
    for (GameObject* g = hit; g && g != common; g = g->parent())
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

}  // namespace eng
