#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/features/TickTimer.h"
#include "framework/foundation/SingletonMono.h"

class Timer;

// Watches timers twice a second and stops those whose end has passed.
class TimerListener : public SingletonMono<TimerListener> {
public:
    std::vector<Timer*> timers;
    eng::Ref<TickTimer> tickTimer;

    void Awake() override;
    // Checks the timer at once, then watches it (once).
    void Listen(Timer* timer);

private:
    void Tick();
};
