#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"

// Runs its handler, then its wired calls, when the game event `eventName` is raised,
// as long as it is registered with GameEventSystem and active. It registers itself when
// created with a name (content) and leaves when destroyed.
class GameEventTrigger : public eng::Behaviour {
public:
    std::string eventName;
    std::function<void()> handler;
    eng::PersistentEvent onEvent;

    void Reflect(eng::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    void Fire();
};
