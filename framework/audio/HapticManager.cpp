/*
 * Gates both haptic calls on one switch, which Awake loads from PlayerPrefs and SetHapticOn writes
 * back.
 */
#include "framework/audio/HapticManager.h"

#include "engine/platform/PlayerPrefs.h"

// With nothing stored the default 1 means on; a nonzero value counts as on.
void HapticManager::Awake() { IsHapticAvailable = eng::PlayerPrefs::GetInt(kPrefKey, 1) != 0; }

void HapticManager::DoHaptic(eng::HapticTypes type, bool /*fallback*/) {
    if (IsHapticAvailable) eng::Vibration::Haptic(type);
}

void HapticManager::DoVibrate() {
    if (IsHapticAvailable) eng::Vibration::Vibrate();
}

void HapticManager::SwitchHaptic() { SetHapticOn(!IsHapticAvailable); }

void HapticManager::SetHapticOn(bool isOn) {
    IsHapticAvailable = isOn;
    eng::PlayerPrefs::SetInt(kPrefKey, isOn ? 1 : 0);
    eng::PlayerPrefs::Save();
}
