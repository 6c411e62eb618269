/*
 * Compares game time with NextTickTime on every update and runs onTick once when it is due.
 */
#include "framework/features/TickTimer.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

void TickTimer::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("Interval", Interval);
}

void TickTimer::Restart() { NextTickTime = eng::Time::time + Interval; }

// The first tick comes on the first frame.
void TickTimer::Start() { NextTickTime = eng::Time::time; }

void TickTimer::Update() {
    if (NextTickTime > eng::Time::time) return;
    if (onTick) onTick();
    // Counts from now, not from the missed due time: with Interval 1, a tick due at 5.0 but run at
    // 7.3 is next due at 8.3.
    NextTickTime = eng::Time::time + Interval;
}
