/*
 * Puts the clocks, scale and frame count back to their starting values; maximumDeltaTime is left
 * alone.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace eng
