#pragma once
#include <vector>

#include "engine/core/PlayerLoop.h"

namespace eng {

class Animator;

// Advances every enabled Animator once per frame, after Update, routines and tweens.
class AnimatorSystem : public Subsystem {
public:
    // The running system; created and added to the frame loop on first use.
    static AnimatorSystem& Get();

    void PostUpdate() override;
    int Order() const override { return 50; }

    void Add(Animator* a);
    void Remove(Animator* a);

private:
    std::vector<Animator*> animators_;
};

}  // namespace eng
