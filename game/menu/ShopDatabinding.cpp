/*
 * Forwards pose requests to an Animator through parameter ids that Awake computes once from their
 * names.
 */
#include "game/menu/ShopDatabinding.h"

#include "engine/core/Fields.h"

void ShopDatabinding::Awake() {
    idle_Key = eng::Animator::StringToHash("Idle");
    dance_Key = eng::Animator::StringToHash("Dance");
    ipDance_Key = eng::Animator::StringToHash("DanceID");
    sad_Key = eng::Animator::StringToHash("Sad");
    sadIndex_Key = eng::Animator::StringToHash("SadIndex");
    cheering_Key = eng::Animator::StringToHash("Cheering");
    clapping_Key = eng::Animator::StringToHash("Clapping");
    cup_Key = eng::Animator::StringToHash("Cup");
    run_Key = eng::Animator::StringToHash("Run");
}

// A false value does nothing; in particular it does not reset a trigger that is already set. Awake
// must have run first, because the keys are the hashes it stores.
void ShopDatabinding::Fire(int key, bool value) {
    if (value && anim) anim->SetTrigger(key);
}

void ShopDatabinding::IpDance(int value) {
    if (anim) anim->SetInteger(ipDance_Key, value);
}

void ShopDatabinding::SadIndex(int value) {
    if (anim) anim->SetInteger(sadIndex_Key, value);
}

void ShopDatabinding::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("anim", anim);
}
