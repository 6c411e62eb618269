#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"

// On an effect template: reports when the effect's particles have stopped, so its
// user can take the instance back.
class ParticleCallBack : public eng::Behaviour {
public:
    std::function<void(ParticleCallBack*)> onDestroy;

    void Awake() override;
    void OnDestroy() override;
    // The effect has ended.
    void OnParticleSystemStopped();

private:
    uint64_t _subscription = 0;
};
