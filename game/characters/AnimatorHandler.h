#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng
class TrailControl;

// Drives a model's state machine through its named parameters; the moving and
// attacking flags make Run and Stop cheap to call every frame.
class AnimatorHandler : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::ParticleSystem> dizzyEffect;
    eng::Ref<TrailControl> trailControl;
    std::function<void(const std::string&)> onAttackDone;
    std::function<void()> onHitDone;
    std::function<void(bool)> onActiveWeapon;

    int idle_Key = 0, move_Key = 0, atk_Key = 0, atk_Move_Key = 0, hit_Key = 0, speed_Key = 0, item_Carry_Key = 0,
        item_Index_Key = 0, hitDuration_Index_Key = 0, dance_Key = 0, ipDance_Key = 0;
    bool moving = false;
    bool attacking = false;

    // Parameters: true fires a trigger, false resets it (Idle, Move) or does nothing.
    void Idle(bool v);
    void Move(bool v);
    void Dance(bool v);
    void IDDance(int v);
    void Atk(bool v);
    void Atk_Move(bool v);
    void Hit(bool v);
    void Speed(float v);
    float Speed() const;
    void ItemCarry(float v);
    void ItemIndex(int v);
    // Stored as a playback rate: 1 / seconds.
    void OnHitDuration(float seconds);

    void ReturnIdle() { Idle(true); }
    void Run();
    void Stop();
    void DoAttack();
    void OnHit(float duration);
    void PlayAnim(const std::string& anim);

    // Receivers of clip events.
    void AnimAttackDone(std::string attackName);
    void ActiveWeapon(int active);
    void OnHitDone();

    void Awake() override;
    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void Trigger(int key, bool fire);
    eng::ParticleSystem* TrailEffect() const;
};
