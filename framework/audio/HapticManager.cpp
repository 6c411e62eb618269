#include "framework/audio/HapticManager.h"

#include "engine/core/ComponentRegistry.h"

REGISTER_COMPONENT(HapticManager)

void HapticManager::DoHaptic(eng::HapticTypes type, bool /*fallback*/) {
    if (IsHapticAvailable) eng::Vibration::Haptic(type);
}

void HapticManager::DoVibrate() {
    if (IsHapticAvailable) eng::Vibration::Vibrate();
}

void HapticManager::SwitchHaptic() { IsHapticAvailable = !IsHapticAvailable; }
