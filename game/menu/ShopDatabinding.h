/*
 * Wraps an animator in one method per pose, so that callers need not know parameter names. Pose
 * methods go through Fire, while IpDance and SadIndex write integers that select a variant.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Drives a stage model's state machine. Trigger setters fire on true and ignore false.
class ShopDatabinding : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;

    // Hashed parameter names, filled by Awake and not reflected.
    int idle_Key = 0;
    int dance_Key = 0;
    int ipDance_Key = 0;
    int sad_Key = 0;
    int sadIndex_Key = 0;
    int cheering_Key = 0;
    int clapping_Key = 0;
    int cup_Key = 0;
    int run_Key = 0;

    void Awake() override;
    void Reflect(eng::Fields& f) override;

    void Idle(bool value) { Fire(idle_Key, value); }
    void Dance(bool value) { Fire(dance_Key, value); }
    // Sets the dance number only; Dance(true) is what fires the trigger.
    void IpDance(int value);
    void Sad(bool value) { Fire(sad_Key, value); }
    void SadIndex(int value);
    void Cherring(bool value) { Fire(cheering_Key, value); }
    void Clapping(bool value) { Fire(clapping_Key, value); }
    void Cup(bool value) { Fire(cup_Key, value); }
    void Run(bool value) { Fire(run_Key, value); }

private:
    void Fire(int key, bool value);
};
