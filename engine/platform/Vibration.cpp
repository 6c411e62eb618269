#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
// A phone's browser vibrates the phone itself; desktop browsers have no vibrate call, or one
// that does nothing (so a touch screen is asked for too), and a page the player has not
// touched yet may be refused.
EM_JS(int, od_browser_can_vibrate, (), {
    return typeof navigator != "undefined" && typeof navigator.vibrate == "function" && navigator.maxTouchPoints > 0 ? 1 : 0;
});
EM_JS(int, od_browser_vibrate, (int ms), {
    try {
        return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
#endif

// The first connected game controller with rumble, or null. Only in runs that have a window:
// headless runs and tests never start SDL for this.
SDL_GameController* Pad() {
    if (Application::isHeadless()) return nullptr;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        // Controller support is added only once video is running, which is how a run with a window
        // is recognised.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    }
    static SDL_GameController* pad = nullptr;
    // The opened controller is kept between calls. Once it is unplugged, the pointer is dropped
    // and the devices are scanned again.
    if (pad && SDL_GameControllerGetAttached(pad)) return pad;
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            pad = c;
            break;
        }
    }
    return pad;
}

bool Play(const Vibration::Rumble& r) {
#ifdef __EMSCRIPTEN__
    if (od_browser_can_vibrate()) return od_browser_vibrate(static_cast<int>(r.milliseconds)) != 0;
#endif
    SDL_GameController* pad = Pad();
    if (!pad) return false;
    const auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    return SDL_GameControllerRumble(pad, motor(r.lowFrequency), motor(r.highFrequency), r.milliseconds) == 0;
}
}  // namespace

Vibration::Rumble Vibration::RumbleFor(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return {0.0f, 0.2f, 20};
        case HapticTypes::LightImpact: return {0.15f, 0.3f, 40};
        case HapticTypes::SoftImpact: return {0.25f, 0.2f, 60};
        case HapticTypes::MediumImpact: return {0.45f, 0.6f, 90};
        case HapticTypes::RigidImpact: return {0.3f, 0.8f, 70};
        case HapticTypes::HeavyImpact: return {0.8f, 0.9f, 140};
        case HapticTypes::Success: return {0.3f, 0.5f, 120};
        case HapticTypes::Warning: return {0.5f, 0.5f, 160};
        case HapticTypes::Failure: return {0.7f, 0.7f, 220};
    }
    // Reached only by a value outside the enum; the result is a rumble of zero strength and
    // length.
    return {};
}

Vibration::Rumble Vibration::PlainVibration() { return {1.0f, 1.0f, 400}; }

bool Vibration::Haptic(HapticTypes type) {
    requested.Invoke(type);
    return Play(RumbleFor(type));
}

bool Vibration::Vibrate() { return Play(PlainVibration()); }

bool Vibration::HasVibrator() {
#ifdef __EMSCRIPTEN__
    if (od_browser_can_vibrate()) return true;
#endif
    return Pad() != nullptr;
}

}  // namespace eng
