/*
 * Plays one of a shared set of particle effects at a given world position. The numeric value of
 * the effect type is the index into the reflected list, so the order of that list decides which
 * effect is played. There is one instance per type, so a second call moves and replays the same
 * one.
 */
#include "game/map/EffectsControl.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void EffectsControl::Reflect(eng::Fields& f) {
    SingletonMono<EffectsControl>::Reflect(f);
    f("listEffects", listEffects);
}

void EffectsControl::PlayEffect(EffectType type, const eng::Vector3& position) {
    const auto index = static_cast<size_t>(type);
    // An index past the end and an empty reference both become null, so one check covers both.
    eng::ParticleSystem* effect = index < listEffects.size() ? listEffects[index].get() : nullptr;
    if (!effect) {
        eng::Debug::LogError("EffectsControl - no effect for " +
                             std::string(eng::EnumNames<EffectType>::names[index]));
        return;
    }
    // Placed before it is activated, so it does not show at its previous position.
    effect->transform()->SetPosition(position);
    effect->gameObject()->SetActive(true);
    effect->Play();
}
