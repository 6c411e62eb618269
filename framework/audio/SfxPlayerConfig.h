#pragma once
#include <string>

#include "engine/core/Fields.h"

// Play the sound `soundName` when the game event `eventName` is raised.
struct SfxPlayerConfig {
    std::string soundName;
    std::string eventName;

    void Reflect(eng::Fields& f) {
        f("soundName", soundName);
        f("eventName", eventName);
    }
};
