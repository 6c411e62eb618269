/*
 * Holds the player's timers and keeps the saved record in step with them. Reading rebuilds the
 * list from plain values, then OnLoad bounds the end times and adds a timer for each configured id
 * that has none. Both ways of adding a timer here go through Adopt, so a later change to it saves
 * the record.
 */
#include "framework/userdata/UserTimer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/features/TimerSetting.h"
#include "framework/userdata/LocalData.h"

UserTimer* UserTimer::Ins() { return LocalData::Get<UserTimer>(); }

void UserTimer::Reflect(eng::Fields& f) {
    // The list holds pointers and the timers carry a callback, so plain copies of the three
    // persisted fields are what gets written.
    if (f.writing()) {
        std::vector<Timer> plain;
        plain.reserve(timers.size());
        for (const auto& t : timers) {
            Timer copy;
            copy.Id = t->Id;
            copy.EndTime = t->EndTime;
            copy.Started = t->Started;
            plain.push_back(std::move(copy));
        }
        f("timers", plain);
    } else if (f.reading()) {
        std::vector<Timer> plain;
        f("timers", plain);
        // A read replaces the timer objects, so pointers obtained earlier don't outlive it.
        timers.clear();
        for (auto& t : plain) {
            auto made = std::make_unique<Timer>();
            made->Id = t.Id;
            made->EndTime = t.EndTime;
            made->Started = t.Started;
            Adopt(*made);
            timers.push_back(std::move(made));
        }
    }
}

void UserTimer::Adopt(Timer& timer) {
    timer.onChanged = [this] { Save(); };
}

void UserTimer::OnLoad() {
    // An end far outside the calendar (a hand-edited file) would overflow the countdown sums.
    for (auto& t : timers) {
        // An end of -5 becomes 0, and one past kLatestTicks becomes kLatestTicks.
        const int64_t end = std::clamp<int64_t>(t->EndTime, 0, kLatestTicks);
        if (end != t->EndTime) {
            eng::Debug::LogWarning("UserTimer: timer " + std::to_string(t->Id) + " had an end outside the calendar (" +
                                   std::to_string(t->EndTime) + "); it ends at " + std::to_string(end) + " now");
            t->EndTime = end;
        }
    }
    TimerSetting* setting = TimerSetting::Ins();
    if (!setting) return;
    for (const TimerConfig& c : setting->timers) FindOrCreate(c.id);
}

Timer* UserTimer::FindOrCreate(int timerId) {
    // Existing timers are searched before the configuration, so a saved timer whose id is no
    // longer configured is still returned.
    for (auto& t : timers)
        if (t->Id == timerId) return t.get();
    TimerSetting* setting = TimerSetting::Ins();
    TimerConfig* config = setting ? setting->Find(timerId) : nullptr;
    if (!config) {
        eng::Debug::LogError("UserTimer: no timer is configured with id " + std::to_string(timerId));
        return nullptr;
    }
    // Adopted only after construction, so adding a timer doesn't itself save the record.
    timers.push_back(std::make_unique<Timer>(*config));
    Adopt(*timers.back());
    return timers.back().get();
}

Timer* UserTimer::FindOrCreate(const std::string& name) {
    TimerSetting* setting = TimerSetting::Ins();
    TimerConfig* config = setting ? setting->FindByName(name) : nullptr;
    return config ? FindOrCreate(config->id) : nullptr;
}
