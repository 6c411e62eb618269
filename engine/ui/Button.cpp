/*
 * Sends pointer clicks and presses from code through one gate, so neither reaches onClick while
 * the button is inactive or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

REGISTER_COMPONENT(Button)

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
