#include "framework/features/TimerSetting.h"

TimerConfig* TimerSetting::Find(int id) {
    for (auto& t : timers)
        if (t.id == id) return &t;
    return nullptr;
}

TimerConfig* TimerSetting::FindByName(const std::string& n) {
    for (auto& t : timers)
        if (t.name == n) return &t;
    return nullptr;
}
