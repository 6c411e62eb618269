/*
 * Feeds SDL events into Input, converting keys, positions and controller values to the engine's
 * own terms on the way. Handle picks the case by event type, using Translate for key codes,
 * ToPixels for mouse positions and FingerSlot for small touch numbers. Two maps last between
 * events: open controllers by SDL instance id, and fingers now down by SDL finger id. SetSizes has
 * to run again when the window or drawable changes size, or positions keep the old scale.
 * OpenConnected and the device-added event both fill the controller map, and CloseAll empties it.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"

namespace eng {

SdlInput::~SdlInput() { CloseAll(); }

// The drawable is held to at least 1 pixel a side, and a window side of 0 or less falls back to
// scale 1 instead of dividing by zero.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
    scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

// With a 360x640 window on a 720x1280 drawable both scales are 2, so (100, 40) becomes (200, 1280
// - 80) = (200, 1200).
Vector2 SdlInput::ToPixels(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(pixelHeight_) - static_cast<float>(y) * scaleY_};
}

KeyCode SdlInput::Translate(SDL_Keycode key) {
    // SDL numbers letters, digits and F1 to F12 consecutively, so an offset is enough as long as
    // KeyCode keeps the same runs: SDLK_c is 2 past SDLK_a and gives A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// A finger keeps its slot until it lifts, so the numbers in use can have gaps: with 0, 1 and 2
// down, lifting 1 leaves the others alone and the next finger gets 1. Without add, an unknown
// finger gives -1.
int SdlInput::FingerSlot(SDL_FingerID id, bool add) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!add) return -1;
    // The lowest free number, so the first finger down is finger 0.
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [slot](const auto& f) { return f.second == slot; })) ++slot;
    fingers_[id] = slot;
    return slot;
}

void SdlInput::OpenConnected() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Keyed by instance id, because device indices shift as controllers come and go while
        // removal events name the instance.
        if (SDL_GameController* pad = SDL_GameControllerOpen(i))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
    Input::FeedGamepadConnected(!pads_.empty());
}

void SdlInput::CloseAll() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    // Emptying the map means a second call, such as the destructor's after an explicit one, closes
    // nothing twice.
    pads_.clear();
}

// True means the event type belongs here, even if nothing was fed, as for an unmapped key.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeats are swallowed, so holding a key feeds a single press.
            if (e.key.repeat) return true;
            const KeyCode k = Translate(e.key.keysym.sym);
            if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the touch events carry it
            Input::FeedMousePosition(ToPixels(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            // Trackpads send fractions of a notch; "natural" scrolling arrives flipped.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::FeedScroll(Vector2{e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            Input::FeedMousePosition(ToPixels(e.button.x, e.button.y));
            // Right is 1 and middle is 2, the reverse of SDL's order. Other buttons get -1 and
            // only update the position.
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b >= 0) Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A move or lift from a finger with no recorded press is dropped.
            if (slot < 0) return true;
            // SDL gives touches as fractions of the window with y down, so ToPixels doesn't apply:
            // (0.25, 0.75) on 720x1280 gives (180, 320).
            const Vector2 p{e.tfinger.x * static_cast<float>(pixelWidth_), (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight_)};
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
            Input::FeedTouch(slot, p, phase);
            // Released only after Ended has gone out under this slot, which the next finger may
            // then reuse.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here which is a device index; in the removal event it is the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.count(id))
                    SDL_GameControllerClose(pad);  // already open: drop the extra reference
                else
                    pads_[id] = pad;
                Debug::Log(std::string("Controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
            }
            Input::FeedGamepadConnected(!pads_.empty());
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // With no controller left, no motion event would come to recentre the stick, so both
            // axes are zeroed here.
            if (pads_.empty()) {
                Input::FeedGamepadAxis(0, 0.0f);
                Input::FeedGamepadAxis(1, 0.0f);
            }
            Input::FeedGamepadConnected(!pads_.empty());
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::FeedGamepadAxis(0, v);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Input::FeedGamepadAxis(1, -v);  // SDL's y points down
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode k = KeyCode::None;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: k = KeyCode::JoystickButton0; break;
                case SDL_CONTROLLER_BUTTON_B: k = KeyCode::JoystickButton1; break;
                case SDL_CONTROLLER_BUTTON_X: k = KeyCode::JoystickButton2; break;
                case SDL_CONTROLLER_BUTTON_Y: k = KeyCode::JoystickButton3; break;
                case SDL_CONTROLLER_BUTTON_START: k = KeyCode::JoystickStart; break;
                case SDL_CONTROLLER_BUTTON_BACK: k = KeyCode::JoystickBack; break;
                // The d-pad feeds the same codes as the keyboard arrows, so Input can't tell them
                // apart.
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: k = KeyCode::LeftArrow; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: k = KeyCode::RightArrow; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: k = KeyCode::UpArrow; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: k = KeyCode::DownArrow; break;
                default: break;
            }
            if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        default: return false;
    }
}

}  // namespace eng
