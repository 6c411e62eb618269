/*
 * Delivers named events to trigger components and to plain callbacks, both kept in one static
 * state. Raise first takes a snapshot of the matching receivers, then checks each again just
 * before calling it, because a handler may change either list. Receivers added during a raise wait
 * for the next one.
 */
#include "framework/audio/GameEventSystem.h"

#include <algorithm>

#include "framework/audio/GameEventTrigger.h"

GameEventSystem::State& GameEventSystem::S() {
    static State s;
    return s;
}

void GameEventSystem::Register(GameEventTrigger* trigger) {
    if (!trigger || IsRegistered(trigger)) return;
    S().triggers.emplace_back(trigger);
}

void GameEventSystem::Unregister(GameEventTrigger* trigger) {
    std::erase_if(S().triggers, [trigger](const eng::Ref<GameEventTrigger>& t) { return !t || t.get() == trigger; });
}

bool GameEventSystem::IsRegistered(const GameEventTrigger* trigger) {
    const auto& all = S().triggers;
    return trigger && std::any_of(all.begin(), all.end(), [trigger](const eng::Ref<GameEventTrigger>& t) { return t.get() == trigger; });
}

uint64_t GameEventSystem::Listen(const std::string& eventName, std::function<void()> fn) {
    // Ids start at 1, and Reset does not rewind the counter, so an id kept from before a reset
    // cannot remove a newer listener.
    const uint64_t id = ++S().lastId;
    S().listeners.push_back({id, eventName, std::move(fn)});
    return id;
}

void GameEventSystem::Unlisten(uint64_t id) {
    std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

int GameEventSystem::Raise(const std::string& eventName) {
    // Handlers may register, unregister or destroy triggers while the event runs.
    std::vector<eng::Ref<GameEventTrigger>> triggers;
    for (const auto& t : S().triggers)
        if (t && t->eventName == eventName) triggers.push_back(t);
    std::vector<uint64_t> listeners;
    for (const auto& l : S().listeners)
        if (l.eventName == eventName) listeners.push_back(l.id);

    int called = 0;
    for (const auto& ref : triggers) {
        GameEventTrigger* t = ref.get();
        // An earlier handler may have destroyed, unregistered or disabled this trigger since the
        // snapshot; such triggers are skipped and not counted.
        if (!t || !IsRegistered(t) || !t->isActiveAndEnabled()) continue;
        t->Fire();
        ++called;
    }
    for (uint64_t id : listeners) {
        auto& all = S().listeners;
        auto it = std::find_if(all.begin(), all.end(), [id](const Listener& l) { return l.id == id; });
        if (it == all.end()) continue;
        // The function is copied because the callback may add or remove listeners, which can move
        // or destroy the stored one while it runs.
        auto fn = it->fn;
        fn();
        ++called;
    }
    return called;
}

void GameEventSystem::Reset() {
    S().triggers.clear();
    S().listeners.clear();
}
