#pragma once
#include "engine/core/Action.h"

namespace eng {

// Handle of a background operation whose progress is read once per frame.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    // While false, a scene load stops at 0.9 and does not switch.
    bool allowSceneActivation = true;
    Action<AsyncOperation*> completed;
};

}  // namespace eng
