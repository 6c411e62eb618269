#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

// One configured countdown.
class TimerConfig {
public:
    int id = 0;
    std::string name;
    int64_t duration = 20;  // seconds
    bool autoActive = true;
    bool expandable = false;
    int64_t maxDuration = 0;  // seconds; the capacity the timer widget shows

    void Reflect(eng::Fields& f) {
        f("id", id);
        f("name", name);
        f("duration", duration);
        f("autoActive", autoActive);
        f("expandable", expandable);
        f("maxDuration", maxDuration);
    }
};
