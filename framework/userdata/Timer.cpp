/*
 * Keeps a countdown as an absolute end time plus a Started flag, and reports changes through
 * callbacks. Start sets the end from the current clock, or extends it when the configuration says
 * the timer is expandable. Nothing here waits for the end: CheckEnd has to be called repeatedly,
 * and it calls Stop once the end has passed.
 */
#include "framework/userdata/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "framework/features/TimerSetting.h"

Timer::Timer(const TimerConfig& config) : Id(config.id) {}

int64_t Timer::NowTicks() { return eng::Clock::Now().ticks; }

TimerConfig* Timer::Config() const {
    TimerSetting* s = TimerSetting::Ins();
    return s ? s->Find(Id) : nullptr;
}

void Timer::Start() {
    TimerConfig* c = Config();
    if (!c) {
        eng::Debug::LogError("Timer " + std::to_string(Id) + " has no configuration; not started");
        return;
    }
    Start(static_cast<float>(c->duration));
}

void Timer::Start(float duration) {
    TimerConfig* c = Config();
    if (!c) {
        eng::Debug::LogError("Timer " + std::to_string(Id) + " has no configuration; not started");
        return;
    }
    // Saturating: a stored end or a duration at the ends of the range must not overflow.
    const int64_t added = eng::DateTime{}.AddSeconds(std::trunc(duration)).ticks;
    const int64_t now = NowTicks();
    if (c->expandable) {
        // Counting from the later of the two times keeps what remains: 60 s added with 30 s left
        // ends in 90 s, while an end already passed gives 60 s from now.
        EndTime = eng::DateTime::AddTicks(std::max(EndTime, now), added);
        const bool expand = Started;
        Started = true;
        if (onChanged) onChanged();
        if (expand)
            OnExpand.Invoke();
        else if (OnStart)
            OnStart();
        return;
    }
    // Started stays true until Stop runs, so a second start changes nothing before then.
    if (Started) return;
    Started = true;
    EndTime = eng::DateTime::AddTicks(now, added);
    if (onChanged) onChanged();
    if (OnStart) OnStart();
}

void Timer::Stop() {
    Started = false;
    EndTime = NowTicks();
    if (onChanged) onChanged();
    OnEnded.Invoke();
}

void Timer::CheckEnd() {
    if (Started && Finished()) Stop();
}

// Strict comparison: at the exact end tick the timer is not finished yet.
bool Timer::Finished() const { return EndTime < NowTicks(); }

int64_t Timer::RemainingTime() const { return eng::DateTime::AddTicks(EndTime, -NowTicks()); }
