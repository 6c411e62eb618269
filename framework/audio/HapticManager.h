#pragma once
#include "engine/platform/Vibration.h"
#include "framework/foundation/SingletonMono.h"

// The one way to ask for a haptic. Requests are dropped while IsHapticAvailable is false.
class HapticManager : public SingletonMono<HapticManager> {
public:
    bool IsHapticAvailable = true;

    // Plays the haptic of that kind; never falls back to a plain vibration (`fallback` is unused).
    void DoHaptic(eng::HapticTypes type, bool fallback = false);
    void DoVibrate();
    void SwitchHaptic();
};
