#pragma once
#include <atomic>

#include "engine/core/Behaviour.h"

namespace eng {

// The ears of the scene. Its two settings are global: `pause` holds every source that does not
// ignore it (their time stands still), `volume` (0..1) scales everything heard.
class AudioListener : public Behaviour {
public:
    static inline std::atomic<bool> pause{false};
    static inline std::atomic<float> volume{1.0f};
};

}  // namespace eng
