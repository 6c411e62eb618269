/*
 * Shows one of four visual states, worked out from the pointer flags, the interactable flag and
 * the canvas groups. Events, SetInteractable and Update lead to Refresh, which evaluates the state
 * and applies it as a color fade or a scale tween. Awake has to store the base scale first, since
 * the pressed scale and the reset in OnDisable are derived from it.
 */
#include "engine/ui/Selectable.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::SetInteractable(bool value) {
    // The events fire only when this flag changes; a change that comes from a CanvasGroup goes
    // through Update and fires neither.
    if (value == interactable) return;
    interactable = value;
    Refresh(false);
    (value ? onInteractable : onNotInteractable).Invoke();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// The order sets the priority. A press that slides outside shows Normal and turns Pressed again on
// return, because pointerDown_ lasts until release.
Selectable::State Selectable::Evaluate() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Transform* Selectable::ScaleTarget() const {
    Graphic* g = targetGraphic.get();
    return g ? g->transform() : transform();
}

void Selectable::Refresh(bool instant) {
    const State s = Evaluate();
    // Stored before the early return, so Update compares against the latest evaluation.
    lastInteractable_ = s != State::Disabled;
    if (s == state_ && applied_ && !instant) return;
    state_ = s;
    applied_ = true;
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.get()) {
            Color c = colors.normalColor;
            switch (s) {
                case State::Normal: c = colors.normalColor; break;
                case State::Highlighted: c = colors.highlightedColor; break;
                case State::Pressed: c = colors.pressedColor; break;
                case State::Disabled: c = colors.disabledColor; break;
            }
            c = c * colors.colorMultiplier;
            g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration);
        }
    } else if (transition == Transition::Scale) {
        Transform* t = ScaleTarget();
        // Ended first, or the old and new tweens would both write the scale.
        if (Tween* tw = scaleTween_.get()) tw->Kill();
        scaleTween_ = nullptr;
        // Based on the stored scale, not the current one, so presses interrupted midway do not add
        // up.
        const Vector3 target = s == State::Pressed ? baseScale_ * pressedScale : baseScale_;
        if (instant || scaleDuration <= 0.0f) {
            t->SetLocalScale(target);
        } else {
            Tween* tw = Tweens::Scale(t, target, scaleDuration);
            tw->SetUpdate(true)->SetEase(Ease::OutQuad);
            scaleTween_ = tw;
        }
    }
}

void Selectable::Awake() {
    if (!targetGraphic.get()) targetGraphic = GetComponent<Graphic>();
    baseScale_ = ScaleTarget()->localScale();
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    applied_ = false;
    Refresh(true);
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    // Cleared so that enabling again does not start out Pressed or Highlighted.
    pointerDown_ = false;
    pointerInside_ = false;
    if (Tween* tw = scaleTween_.get()) tw->Kill();
    scaleTween_ = nullptr;
    // A tween killed midway would leave the target at an in-between scale.
    if (transition == Transition::Scale) ScaleTarget()->SetLocalScale(baseScale_);
    applied_ = false;
}

void Selectable::Update() {
    // A CanvasGroup above may switch interaction on or off at any time.
    if (IsInteractable() != lastInteractable_) Refresh(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    Refresh(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    Refresh(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Refresh(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    Refresh(false);
}

void Selectable::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("interactable", interactable);
    f("transition", transition);
    f("targetGraphic", targetGraphic);
    f("colors", colors);
    f("pressedScale", pressedScale);
    f("scaleDuration", scaleDuration);
    f("onInteractable", onInteractable);
    f("onNotInteractable", onNotInteractable);
}

}  // namespace eng
