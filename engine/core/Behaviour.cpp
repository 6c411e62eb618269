/*
 * Ties a behaviour's enabled flag and its coroutines to the state of its game object. The
 * scheduler knows routines by their owner, which lets the destructor end them before the pointer
 * goes stale.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace eng {

Behaviour::~Behaviour() { RoutineScheduler::StopAll(this); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new flag is already stored; on an inactive object or before Awake no callback runs now.
    if (!gameObject() || !gameObject()->activeInHierarchy() || !awoken_) return;
    if (value)
        RunEnable();
    else
        RunDisable();
}

void Behaviour::Reflect(Fields& f) { f("enabled", enabled_); }

RoutineId Behaviour::StartCoroutine(Routine r) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        // The empty id tells the caller that nothing was started.
        return {};
    }
    return RoutineScheduler::Start(this, std::move(r));
}

void Behaviour::StopCoroutine(RoutineId id) { RoutineScheduler::Stop(id); }

void Behaviour::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

}  // namespace eng
