/*
 * Turns actions such as Run, DoAttack and OnHit into animator parameters, and turns clip events
 * back into callbacks. Awake has to run first, because it finds the animator and hashes the
 * parameter names that the setters use as keys. The moving and attacking flags link the two
 * directions: the actions change them, and the clip events that end an attack or a hit clear both.
 * Without an animator the setters do nothing.
 */
#include "game/characters/AnimatorHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/MethodTable.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/TrailControl.h"

using eng::Animator;

void AnimatorHandler::Awake() {
    // An assigned animator wins, then one on this object, then one among the children, inactive
    // ones included.
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    idle_Key = Animator::StringToHash("Idle");
    move_Key = Animator::StringToHash("Move");
    atk_Key = Animator::StringToHash("Atk");
    atk_Move_Key = Animator::StringToHash("AtkWithMove");
    hit_Key = Animator::StringToHash("Hit");
    speed_Key = Animator::StringToHash("Speed");
    item_Carry_Key = Animator::StringToHash("ItemCarry");
    item_Index_Key = Animator::StringToHash("ItemIndex");
    hitDuration_Index_Key = Animator::StringToHash("OnHitDuration");
    dance_Key = Animator::StringToHash("Dance");
    ipDance_Key = Animator::StringToHash("DanceID");
}

void AnimatorHandler::Trigger(int key, bool fire) {
    if (Animator* a = animator.get()) fire ? a->SetTrigger(key) : a->ResetTrigger(key);
}

void AnimatorHandler::Idle(bool v) { Trigger(idle_Key, v); }
void AnimatorHandler::Move(bool v) { Trigger(move_Key, v); }
void AnimatorHandler::Dance(bool v) {
    // False is dropped here, since passing it on would cancel a dance trigger still pending.
    if (v) Trigger(dance_Key, true);
}
void AnimatorHandler::IDDance(int v) {
    if (Animator* a = animator.get()) a->SetInteger(ipDance_Key, v);
}
void AnimatorHandler::Atk(bool v) {
    if (v) Trigger(atk_Key, true);
}
void AnimatorHandler::Atk_Move(bool v) {
    if (v) Trigger(atk_Move_Key, true);
}
void AnimatorHandler::Hit(bool v) {
    if (v) Trigger(hit_Key, true);
}
void AnimatorHandler::Speed(float v) {
    if (Animator* a = animator.get()) a->SetFloat(speed_Key, v);
}
float AnimatorHandler::Speed() const {
    const Animator* a = animator.get();
    return a ? a->GetFloat(speed_Key) : 0.0f;
}
void AnimatorHandler::ItemCarry(float v) {
    if (Animator* a = animator.get()) a->SetFloat(item_Carry_Key, v);
}
void AnimatorHandler::ItemIndex(int v) {
    if (Animator* a = animator.get()) a->SetInteger(item_Index_Key, v);
}
void AnimatorHandler::OnHitDuration(float seconds) {
    // The time is a divisor and must be above zero: 2 s is stored as 0.5, and 0.5 s as 2.
    if (Animator* a = animator.get()) a->SetFloat(hitDuration_Index_Key, 1.0f / seconds);
}

eng::ParticleSystem* AnimatorHandler::TrailEffect() const {
    const TrailControl* t = trailControl.get();
    return t ? t->trailEffect.get() : nullptr;
}

void AnimatorHandler::Run() {
    if (moving) return;
    Move(true);
    // Clears a pending Idle, which could otherwise pull the model straight out of the move.
    Idle(false);
    moving = true;
    Speed(1.0f);
    if (eng::ParticleSystem* p = TrailEffect()) p->Play();
}

void AnimatorHandler::Stop() {
    // Does nothing during an attack, so Idle is not fired over the attack clip.
    if (!moving || attacking) return;
    moving = false;
    Idle(true);
    Move(false);
    Speed(0.0f);
    // Emission stops; particles already out fade on their own.
    if (eng::ParticleSystem* p = TrailEffect()) p->Stop(true, false);
}

void AnimatorHandler::DoAttack() {
    if (eng::ParticleSystem* p = TrailEffect()) p->Stop(true, false);
    attacking = true;
    Atk(true);
    // Clears a pending Move, which could otherwise break into the attack.
    Move(false);
}

void AnimatorHandler::OnHit(float duration) {
    if (eng::ParticleSystem* d = dizzyEffect.get()) d->Play();
    OnHitDuration(duration);
    // With moving cleared, the next Run fires Move again instead of returning early. An attack
    // flag already set stays until a clip event clears it.
    moving = false;
    Hit(true);
    Move(false);
}

void AnimatorHandler::PlayAnim(const std::string& anim) {
    if (Animator* a = animator.get()) a->Play(anim);
}

void AnimatorHandler::AnimAttackDone(std::string attackName) {
    // Both flags are cleared before the callback, so a Run or Stop called from inside it sees the
    // finished state.
    moving = false;
    attacking = false;
    if (onAttackDone) onAttackDone(attackName);
}

void AnimatorHandler::ActiveWeapon(int active) {
    // The clip event carries an int: 0 means off, any other value on.
    if (onActiveWeapon) onActiveWeapon(active != 0);
}

void AnimatorHandler::OnHitDone() {
    if (eng::ParticleSystem* d = dizzyEffect.get()) d->Stop(true, false);
    moving = false;
    attacking = false;
    if (onHitDone) onHitDone();
}

void AnimatorHandler::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("animator", animator);
    f("dizzyEffect", dizzyEffect);
}

void AnimatorHandler::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    // Clip events find their receivers by these names, so a name changed here has to change in the
    // clips too.
    t.Add("AnimAttackDone", &AnimatorHandler::AnimAttackDone);
    t.Add("ActiveWeapon", &AnimatorHandler::ActiveWeapon);
    t.Add("OnHitDone", &AnimatorHandler::OnHitDone);
}
