#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Fields.h"

class TimerConfig;

// A persisted wall-clock countdown. Only the end time is stored (local time in 100-ns
// ticks since 0001-01-01), so it keeps running while the game is closed.
class Timer {
public:
    int Id = 0;
    int64_t EndTime = 0;
    bool Started = false;

    std::function<void()> OnStart;  // one handler, assigned
    // Run after every change of the stored fields: the owner writes the timer then, since a game
    // in the background is usually ended by being killed, not by a quit.
    std::function<void()> onChanged;
    eng::Action<> OnEnded;
    eng::Action<> OnExpand;

    Timer() = default;
    explicit Timer(const TimerConfig& config);

    void Reflect(eng::Fields& f) {
        f("Id", Id);
        f("EndTime", EndTime);
        f("Started", Started);
    }

    TimerConfig* Config() const;
    void Start();
    // Whole seconds only: the fraction is dropped.
    void Start(float duration);
    void Stop();
    void CheckEnd();
    bool Finished() const;
    // Ticks until the end; negative once it has passed.
    int64_t RemainingTime() const;

    static int64_t NowTicks();
};
