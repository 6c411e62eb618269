/*
 * Polls a list of timers from a ticking component it adds to its own game object, so that their
 * ends are noticed.
 */
#include "framework/userdata/TimerListener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/userdata/Timer.h"

void TimerListener::Awake() {
    TickTimer* t = gameObject()->AddComponent<TickTimer>();
    t->Interval = 0.5f;
    eng::Ref<TimerListener> self(this);
    t->onTick = [self] {
        if (TimerListener* l = self.get()) l->Tick();
    };
    tickTimer = t;
}

void TimerListener::Listen(Timer* timer) {
    if (!timer || std::find(timers.begin(), timers.end(), timer) != timers.end()) return;
    timer->CheckEnd();
    // The list holds raw pointers and this class never removes one, so a timer must outlive its
    // listener.
    timers.push_back(timer);
}

void TimerListener::Tick() {
    // A handler may start listening to more timers while we go through them.
    for (size_t i = 0; i < timers.size(); ++i) timers[i]->CheckEnd();
}
