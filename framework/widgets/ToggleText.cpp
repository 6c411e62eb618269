#include "framework/widgets/ToggleText.h"

#include "engine/core/Fields.h"

void ToggleText::Awake() {
    toggle_ = GetComponent<eng::Toggle>();
    if (!toggle_) return;
    listener_ = toggle_->onValueChanged += [this](bool on) { UpdateUI(on); };
    // The listener covers later changes only, so the starting state is written here.
    UpdateUI(toggle_->isOn());
}

// The switch beside it may have set the toggle without a notice (from a stored setting) since
// Awake; showing the caption again reads what the toggle shows now.
void ToggleText::OnEnable() {
    if (toggle_) UpdateUI(toggle_->isOn());
}

void ToggleText::OnDestroy() {
    if (toggle_ && listener_) toggle_->onValueChanged -= listener_;
}

void ToggleText::UpdateUI(bool isOn) {
    if (target) target->SetText(isOn ? textOn : textOff);
}

void ToggleText::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("target", target);
    f("textOn", textOn);
    f("textOff", textOff);
}
