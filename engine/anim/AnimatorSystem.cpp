#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace eng {

AnimatorSystem& AnimatorSystem::Get() {
    // Lives to the end of the process: animators kept in cached assets go away at exit.
    static AnimatorSystem* system = [] {
        auto* s = new AnimatorSystem();
        PlayerLoop::AddSubsystem(s);
        return s;
    }();
    return *system;
}

void AnimatorSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) { std::erase(animators_, a); }

void AnimatorSystem::PostUpdate() {
    // Events may enable, disable or destroy animators.
    std::vector<Ref<Animator>> all(animators_.begin(), animators_.end());
    for (auto& r : all)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled())
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace eng
