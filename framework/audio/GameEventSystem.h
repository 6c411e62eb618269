#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class GameEventTrigger;

// The channel of named game events ("WinMap", "LoseMap"): triggers and code listeners
// registered for a name are called when it is raised.
class GameEventSystem {
public:
    // Once per trigger; raising reaches it while it is active and enabled.
    static void Register(GameEventTrigger* trigger);
    static void Unregister(GameEventTrigger* trigger);
    static bool IsRegistered(const GameEventTrigger* trigger);

    // A code listener; keep the id to remove it.
    static uint64_t Listen(const std::string& eventName, std::function<void()> fn);
    static void Unlisten(uint64_t id);

    // Calls every trigger and listener of that name present when raising began, in
    // registration order (triggers first). Returns how many were called.
    static int Raise(const std::string& eventName);

    // Forgets every trigger and listener (tests).
    static void Reset();

private:
    struct Listener {
        uint64_t id;
        std::string eventName;
        std::function<void()> fn;
    };
    struct State {
        std::vector<eng::Ref<GameEventTrigger>> triggers;
        std::vector<Listener> listeners;
        uint64_t lastId = 0;
    };
    static State& S();
};
