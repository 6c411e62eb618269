#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/foundation/SingletonMono.h"
#include "game/map/EffectType.h"

namespace eng {
class ParticleSystem;
}

// The player effects shared by every map (appear, reborn, checkpoint), placed in
// the main scene in the order of EffectType.
class EffectsControl : public SingletonMono<EffectsControl> {
public:
    std::vector<eng::Ref<eng::ParticleSystem>> listEffects;

    void PlayEffect(EffectType type, const eng::Vector3& position);

    void Reflect(eng::Fields& f) override;
};
