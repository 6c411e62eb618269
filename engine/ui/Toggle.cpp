/*
 * Keeps an on/off value and mirrors it in the graphic's alpha; clicks go through SetIsOn, which
 * notifies only on a real change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->CrossFadeColor(Color{1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f}, 0.0f);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// Reapplies the value on enable, since Reflect sets isOn_ without touching the graphic.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("isOn", isOn_);
    f("graphic", graphic);
}

}  // namespace eng
