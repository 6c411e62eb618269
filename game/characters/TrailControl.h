#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class ParticleSystem;
}

// The shop's trail effect: a particle effect that follows the character in world space,
// played while it runs.
class TrailControl : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> trailEffect;
    std::string effectTrail;  // template of the current trail (resource path), empty for none
    eng::Ref<eng::Transform> target;

    // The game broker's destroy-character notice while there is a broker (it hands it over
    // when it wakes): every created trail listens and goes with the character.
    static eng::Action<>*& DestroyCharacterNotice();

    // Rebuilds the trail of the saved shop choice.
    void CreateTrail();
    void DestroyTrail();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Listeners on DestroyCharacterNotice(), one per created trail, and the notice they are on.
    std::vector<uint64_t> listeners_;
    eng::Action<>* listenedTo_ = nullptr;
    void StopListening();
};
