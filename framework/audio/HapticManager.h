#pragma once
#include "engine/platform/Vibration.h"
#include "framework/foundation/SingletonMono.h"

// The one way to ask for a haptic. Requests are dropped while IsHapticAvailable is false.
// The settings panel's switch (SetHapticOn) is kept between runs in PlayerPrefs "HAPTIC_ON".
class HapticManager : public SingletonMono<HapticManager> {
public:
    static constexpr const char* kPrefKey = "HAPTIC_ON";

    bool IsHapticAvailable = true;

    // Reads the stored switch.
    void Awake() override;

    // Plays the haptic of that kind; never falls back to a plain vibration (`fallback` is unused).
    void DoHaptic(eng::HapticTypes type, bool fallback = false);
    void DoVibrate();
    // Inverts the switch (stored).
    void SwitchHaptic();
    // The player's switch: sets IsHapticAvailable and stores it at once.
    void SetHapticOn(bool isOn);
};
