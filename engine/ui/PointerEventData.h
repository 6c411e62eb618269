#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace eng {

class GameObject;

// One pointer (a touch, or the mouse as the first touch) as the event system tracks it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where it went down
    Ref<GameObject> pointerEnter;    // the topmost raycast target under the pointer
    Ref<GameObject> pointerPress;    // the object that took the press
    Ref<GameObject> rawPointerPress; // what was hit when it went down
    Ref<GameObject> pointerDrag;     // the object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers of a potential drag may switch this off to get drag events at once.
    bool useDragThreshold = true;
    bool pressed = false;
    Vector2 scrollDelta;  // the wheel this frame, in notches (y up)
};

}  // namespace eng
