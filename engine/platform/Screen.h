#pragma once

namespace eng {

// The drawable area in pixels, kept up to date by the window (720×1280 until one opens).
class Screen {
public:
    static inline int width = 720;
    static inline int height = 1280;
    static inline float dpi = 96.0f;
    static inline bool fullScreen = false;
    static inline bool sleepNeverTimeout = false;
    static float aspect() { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace eng
