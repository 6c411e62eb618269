/*
 * Binds the switch toggle to HapticManager; while there is no manager the switch reads as off and
 * changes are dropped.
 */
#include "framework/audio/UIHapticToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/audio/HapticManager.h"

REGISTER_COMPONENT(UIHapticToggle)

bool UIHapticToggle::IsOn() const {
    HapticManager* h = HapticManager::Ins();
    return h && h->IsHapticAvailable;
}

void UIHapticToggle::SetOn(bool isOn) {
    if (HapticManager* h = HapticManager::Ins()) h->SetHapticOn(isOn);
}
