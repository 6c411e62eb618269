#pragma once
#include "engine/core/PlayerLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace bench {

// An empty scene on a fresh clock, with no tweens, routines or components left over.
inline void FreshWorld() {
    eng::Tweens::KillAll();
    eng::SceneManager::Reset();
    eng::PlayerLoop::Reset();
    eng::RoutineScheduler::Reset();
    eng::Time::Reset();
    eng::SceneManager::CreateScene("Bench");
}

// Drops everything a benchmark built.
inline void ClearWorld() {
    eng::Tweens::KillAll();
    eng::SceneManager::Reset();
    eng::RoutineScheduler::Reset();
}

}  // namespace bench
