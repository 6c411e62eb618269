/*
 * Links a component to GameEventSystem and runs its two reactions on Fire; a trigger named only
 * after Awake must be registered by whoever names it.
 */
#include "framework/audio/GameEventTrigger.h"

#include "engine/core/Fields.h"
#include "framework/audio/GameEventSystem.h"

void GameEventTrigger::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("eventName", eventName);
    f("onEvent", onEvent);
}

void GameEventTrigger::Awake() {
    if (!eventName.empty()) GameEventSystem::Register(this);
}

void GameEventTrigger::OnDestroy() { GameEventSystem::Unregister(this); }

void GameEventTrigger::Fire() {
    if (handler) handler();
    onEvent.Invoke();
}
