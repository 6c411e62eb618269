/*
 * Turns a pointer click, or a call to Press, into onClick while the button is usable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("onClick", onClick);
}

}  // namespace eng
