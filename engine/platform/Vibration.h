#pragma once
#include <cstdint>

#include "engine/core/Action.h"

namespace eng {

// The kinds of haptic a device can play.
enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

// The vibration facility: in a browser that has the vibrate call, the device vibrates for the
// haptic's length; otherwise haptics are played as rumble on the first connected gamepad
// (through SDL's game controller support, which the window's run starts). With no gamepad,
// or in a headless run, nothing vibrates.
class Vibration {
public:
    // One rumble: motor strengths 0..1 and how long it lasts.
    struct Rumble {
        float lowFrequency = 0.0f;
        float highFrequency = 0.0f;
        uint32_t milliseconds = 0;
    };

    // Light impact: short and weak; medium: longer and stronger; heavy: longer and stronger still.
    static Rumble RumbleFor(HapticTypes type);
    // A plain vibration.
    static Rumble PlainVibration();

    // True when the haptic reached a gamepad.
    static bool Haptic(HapticTypes type);
    static bool Vibrate();
    static bool HasVibrator();

    // Every request, whether or not a gamepad played it (for tests and debug overlays).
    static inline Action<HapticTypes> requested;
};

}  // namespace eng
