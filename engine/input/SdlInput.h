#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace eng {

// Turns SDL events into Input state: keys, the mouse (as the first touch), real touches
// and game controllers (left stick as the axes, face buttons, d-pad as arrows, hot-plug).
class SdlInput {
public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // Window size in points and drawable size in pixels, for the high-DPI scale and the
    // flip to a bottom-left origin.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Feeds the event into Input; false when it isn't an input event.
    bool Handle(const SDL_Event& e);
    // Opens the controllers already plugged in (after SDL's controller subsystem starts).
    void OpenConnected();
    void CloseAll();
    int connectedPads() const { return static_cast<int>(pads_.size()); }

    static KeyCode Translate(SDL_Keycode key);

private:
    Vector2 ToPixels(int x, int y) const;
    int FingerSlot(SDL_FingerID id, bool add);

    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int pixelWidth_ = 720, pixelHeight_ = 1280;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace eng
