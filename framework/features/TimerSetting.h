/*
 * Keeps the timer configurations in one list, which both lookups search.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/features/TimerConfig.h"
#include "framework/foundation/SingletonScriptObject.h"

// The configured timers ("Free Spin" among them).
class TimerSetting : public SingletonScriptObject<TimerSetting> {
public:
    static const char* ClassName() { return "TimerSetting"; }

    std::vector<TimerConfig> timers;

    // The key has to match the one in the stored data, or the list would not be found there.
    void Reflect(eng::Fields& f) override { f("timers", timers); }
    TimerConfig* Find(int id);
    TimerConfig* FindByName(const std::string& name);
};
