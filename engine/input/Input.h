#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The state of keys, pointer, touches and gamepad for this frame. The window backend
// feeds it (or a script / the autopilot does, headless); game code only reads it.
// Positions are in screen pixels with the origin at the bottom left.
class Input {
public:
    // Starts each frame's input: the axes, then the key and touch edges.
    static std::unique_ptr<Subsystem> CreateBackend();
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool mousePresent();
    // The wheel or trackpad this frame, in notches: y up (away from the user), x right.
    static Vector2 mouseScrollDelta();

    // Real touches; the mouse's left button counts as the first touch when there are none.
    static int touchCount();
    static Touch GetTouch(int index);

    // "Horizontal" and "Vertical": arrows/WASD, the gamepad's left stick, and virtual values
    // (the on-screen joystick, scripts), in [-1, 1]. GetAxis eases keys in and out; GetAxisRaw doesn't.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static void SetVirtualAxis(const std::string& name, float value);
    static void ClearVirtualAxes();

    static bool gamepadConnected();

    // --- feeding (backends, scripts and tests) ---------------------------------------
    // Starts a new frame: down/up edges of the last frame end, touch phases advance.
    static void BeginFrame();
    static void FeedKey(KeyCode k, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(Vector2 pixels);
    static void FeedScroll(Vector2 notches);
    static void FeedTouch(int fingerId, Vector2 pixels, TouchPhase phase);
    static void FeedGamepadAxis(int axis, float value);  // 0 = left x, 1 = left y (up positive)
    static void FeedGamepadConnected(bool connected);
    // Advances smoothed axes by the frame time (called once per frame by the loop).
    static void UpdateAxes(float dt);
    static void Reset();
};

}  // namespace eng
