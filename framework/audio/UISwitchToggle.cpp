/*
 * Keeps a toggle control and its image in step with a switch that the subclass reads and writes
 * through IsOn and SetOn. A change of the toggle goes to SetOn first and is then read back by
 * Refresh, so the control shows what the switch really holds.
 */
#include "framework/audio/UISwitchToggle.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

void UISwitchToggle::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("onImage", onImage);
    f("offImage", offImage);
}

void UISwitchToggle::Awake() {
    Toggle = GetComponent<eng::Toggle>();
    if (!Toggle) return;
    listener_ = Toggle->onValueChanged += [this](bool value) {
        SetOn(value);
        Refresh();
    };
}

void UISwitchToggle::OnEnable() { Refresh(); }

void UISwitchToggle::OnDestroy() {
    if (eng::Toggle* t = Toggle.get()) t->onValueChanged -= listener_;
}

eng::Image* UISwitchToggle::TargetImage() const {
    eng::Toggle* t = Toggle.get();
    if (!t) return nullptr;
    if (auto* img = dynamic_cast<eng::Image*>(t->targetGraphic.get())) return img;
    return GetComponent<eng::Image>();
}

void UISwitchToggle::Refresh() {
    eng::Toggle* t = Toggle.get();
    if (!t) return;
    const bool on = IsOn();
    // Setting the toggle without notifying keeps Refresh from triggering the listener, which
    // itself calls Refresh.
    t->SetIsOnWithoutNotify(on);
    if (eng::Image* img = TargetImage()) img->SetSprite(on ? onImage.get() : offImage.get());
}
