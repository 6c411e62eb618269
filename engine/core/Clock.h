#pragma once
#include <functional>

#include "engine/core/DateTime.h"

namespace eng {

// Wall-clock time. Tests replace the source to move time without waiting.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();  // local wall clock
    static int64_t UtcTicks() { return UtcNow().ticks; }

    // Offset of local time from UTC, in seconds, at the current moment.
    static double LocalOffsetSeconds();

    // Replaces the UTC source; an empty function restores the system clock.
    static void SetSource(std::function<DateTime()> utcSource);
    static void SetLocalOffset(double seconds);  // tests: fixes the local offset
    static void ClearLocalOffset();

    // A controllable clock for tests: starts at `start` and moves with Advance.
    static void Freeze(DateTime start);
    static void Advance(double seconds);
    static void Restore();
};

}  // namespace eng
