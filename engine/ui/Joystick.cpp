/*
 * Turns one pointer's position into a stick vector of length at most 1. A press claims the pointer
 * id, and later drags and releases count only if their id matches. Follow measures, clamps, stores
 * and publishes the vector; Release clears it on pointer up, on switching off and on disable, so
 * no axis stays deflected.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Joystick::Awake() {
    if (RectTransform* bg = background.get(); bg && floating && hideWhenReleased) bg->gameObject()->SetActive(false);
}

void Joystick::SetActive(bool on) {
    if (on == active_) return;
    active_ = on;
    if (!on) Release();
}

void Joystick::OnPointerDown(PointerEventData& e) {
    // The first finger keeps the stick; further presses are ignored until it lets go.
    if (!active_ || isHeld()) return;
    RectTransform* bg = background.get();
    if (!bg) return;
    pointerId_ = e.pointerId;
    // Moved before Follow runs, as Follow measures from the background's centre.
    if (floating) bg->SetScreenPosition(e.position);
    if (!bg->gameObject()->activeSelf()) bg->gameObject()->SetActive(true);
    Follow(e.position);
}

// Without the threshold, small movements reach the handle at once.
void Joystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_ || !active_) return;
    Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == pointerId_) Release();
}

void Joystick::Follow(Vector2 screen) {
    RectTransform* bg = background.get();
    if (!bg) return;
    // The background's radius on the screen.
    Vector3 corners[4];
    bg->GetWorldCorners(corners);
    const float radius = (corners[2].x - corners[0].x) * 0.5f;
    const Vector3 centre3 = bg->TransformPoint(Vector3{bg->rect().center().x, bg->rect().center().y, 0.0f});
    const Vector2 centre{centre3.x, centre3.y};
    Vector2 v = radius > 0.0f ? (screen - centre) * (1.0f / radius) : Vector2{};
    // With a radius of 80, a finger 120 to the right gives 1.5, cut to 1. The dead zone zeroes
    // shorter vectors without rescaling the rest.
    const float m = v.magnitude();
    if (m > 1.0f) v = v * (1.0f / m);
    if (m < deadZone) v = Vector2{};
    input_ = v;
    // Uses the local width, as the handle is placed in local units and not screen pixels.
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(v * (bg->rect().width * 0.5f * handleRange));
    Publish();
}

void Joystick::Release() {
    // Read before the state is cleared, so that releasing an idle stick does not overwrite the
    // axes.
    const bool held = isHeld() || input_ != Vector2{};
    pointerId_ = kNone;
    input_ = Vector2{};
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(Vector2{});
    if (RectTransform* bg = background.get(); bg && floating && hideWhenReleased) bg->gameObject()->SetActive(false);
    if (held) Publish();
}

void Joystick::Publish() {
    if (!writeInputAxes) return;
    Input::SetVirtualAxis(horizontalAxis, input_.x);
    Input::SetVirtualAxis(verticalAxis, input_.y);
}

void Joystick::OnDisable() {
    UIBehaviour::OnDisable();
    Release();
}

void Joystick::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("background", background);
    f("handle", handle);
    f("handleRange", handleRange);
    f("deadZone", deadZone);
    f("floating", floating);
    f("hideWhenReleased", hideWhenReleased);
    f("writeInputAxes", writeInputAxes);
    f("horizontalAxis", horizontalAxis);
    f("verticalAxis", verticalAxis);
}

}  // namespace eng
