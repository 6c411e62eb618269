/*
 * Binds the toggle to HapticManager's switch, showing off when there is no manager.
 */
#include "framework/audio/UIHapticToggle.h"

#include "framework/audio/HapticManager.h"

bool UIHapticToggle::IsOn() const {
    HapticManager* h = HapticManager::Ins();
    return h && h->IsHapticAvailable;
}

void UIHapticToggle::SetOn(bool isOn) {
    HapticManager::Ins()->SetHapticOn(isOn);
}
