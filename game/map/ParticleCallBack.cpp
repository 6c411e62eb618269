/*
 * Passes a particle system's stop event on to whoever set onDestroy. The callback therefore runs
 * when the effect ends, not when the component is destroyed.
 */
#include "game/map/ParticleCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticleCallBack::Awake() {
    if (auto* ps = GetComponent<eng::ParticleSystem>())
        _subscription = ps->stopped += [this](eng::ParticleSystem*) { OnParticleSystemStopped(); };
}

void ParticleCallBack::OnDestroy() {
    // Cleared first, so a late stop event reports nothing.
    onDestroy = nullptr;
    if (auto* ps = GetComponent<eng::ParticleSystem>()) ps->stopped -= _subscription;
}

void ParticleCallBack::OnParticleSystemStopped() {
    if (onDestroy) onDestroy(this);
}
