#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace eng
class SfxPlayer;

// A diamond of the bonus play: collected once when the player touches it.
class Diamond : public eng::Behaviour {
public:
    std::function<void(Diamond*)> OnDisappeared;
    eng::Ref<eng::ParticleSystem> showEffect;
    eng::Ref<eng::GameObject> shadow;
    eng::Ref<SfxPlayer> sfxCollect;
    bool isPlayAnim = false;

    eng::Collider* Collider();
    void DoAppear();
    void PlayEffectAppear();

    void OnTriggerEnter(eng::Collider* other) override;
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;

private:
    eng::Ref<eng::Collider> _collider;
};
