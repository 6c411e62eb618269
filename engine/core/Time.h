#pragma once
#include <cstdint>

namespace eng {

// Frame timing. Scaled values follow timeScale; unscaled ones follow the wall clock
// (or the forced frame time of headless runs). Inside FixedUpdate, deltaTime reads
// as fixedDeltaTime.
class Time {
public:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;
    static inline float smoothDeltaTime = 0.0f;

    static void Reset();
};

}  // namespace eng
