#pragma once
#include "engine/render/EnvironmentLook.h"

namespace eng {

// The scene-wide look the renderer draws with.
class RenderSettings {
public:
    static inline EnvironmentLook look;
    static void Reset() { look = EnvironmentLook{}; }
};

}  // namespace eng
