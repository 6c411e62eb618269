/*
 * Runs a diamond from appearing to pickup. DoAppear enables the collider and object and starts the
 * tweens and effect; a character's touch disables the collider and passes the diamond to that
 * character. Switching the object off then clears the effect flag and notifies OnDisappeared.
 */
#include "game/map/Diamond.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/SfxPlayer.h"
#include "game/characters/BaseCharacter.h"
#include "game/map/TweenAnimation.h"

void Diamond::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("showEffect", showEffect);
    f("shadow", shadow);
    f("sfxCollect", sfxCollect);
}

eng::Collider* Diamond::Collider() {
    if (!_collider) _collider = GetComponent<eng::Collider>();
    return _collider.get();
}

void Diamond::OnTriggerEnter(eng::Collider* other) {
    eng::GameObject* go = other ? other->gameObject() : nullptr;
    BaseCharacter* character = go ? go->GetComponent<BaseCharacter>() : nullptr;
    if (!character) return;
    if (auto* c = Collider()) c->SetEnabled(false);  // collected once
    if (auto* s = sfxCollect.get()) s->Play("");
    character->OnGetDiamond(this);
}

void Diamond::OnDisable() {
    isPlayAnim = false;
    if (OnDisappeared) OnDisappeared(this);
}

// The collider has to be enabled again here because the last pickup turned it off.
void Diamond::DoAppear() {
    if (auto* c = Collider()) c->SetEnabled(true);
    gameObject()->SetActive(true);
    if (eng::GameObject* renderer = gameObject()->FindChildByPath("Renderer")) {
        TweenAnimation::Restart(renderer, "appear");
        TweenAnimation::Restart(renderer, "jump");
    }
    PlayEffectAppear();
}

void Diamond::PlayEffectAppear() {
    // Keeps a repeated DoAppear from restarting the effect; OnDisable clears the flag for the next
    // appearance.
    if (isPlayAnim) return;
    isPlayAnim = true;
    if (auto* e = showEffect.get()) e->Play();
}
