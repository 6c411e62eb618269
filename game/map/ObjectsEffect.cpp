/*
 * Plays a show or hide effect at the object's position using pooled instances. Each instance goes
 * back to the pool through its ParticleCallBack when its particles stop, so a template needs that
 * component for its instances to be returned.
 */
#include "game/map/ObjectsEffect.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/foundation/PoolSystem.h"
#include "game/map/ParticleCallBack.h"

void ObjectsEffect::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("effectShow", effectShow);
    f("effectHide", effectHide);
}

void ObjectsEffect::PlayEffectShow() { Play(effectShow.get()); }

void ObjectsEffect::PlayEffectHide() { Play(effectHide.get()); }

void ObjectsEffect::Play(eng::GameObject* effectTemplate) {
    if (!effectTemplate) return;
    eng::GameObject* instance = PoolSystem::RequireObject(effectTemplate, true);
    if (!instance) return;
    eng::Ref<eng::GameObject> source(effectTemplate);
    eng::Ref<eng::GameObject> used(instance);
    if (auto* cb = instance->GetComponent<ParticleCallBack>()) {
        // Replaces the callback left from an earlier use. Both objects may be gone by the time the
        // particles stop, so they are held as references and tested.
        cb->onDestroy = [source, used](ParticleCallBack*) {
            if (source && used) PoolSystem::ReturnObject(source.get(), used.get());
        };
    }
    instance->transform()->SetPosition(transform()->position());
    if (auto* ps = instance->GetComponent<eng::ParticleSystem>()) ps->Play();
}
