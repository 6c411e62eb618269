#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}
class BaseCharacter;
class CheckPointFlag;
class CollideDetector;
class SfxPlayer;

// A checkpoint across the course: reports the player once per run and lights its gate.
class CheckPoint : public eng::Behaviour {
public:
    eng::Ref<CollideDetector> collideDetector;
    eng::Ref<SfxPlayer> sfxPlayer;
    eng::Ref<CheckPointFlag> flag;  // optional; the gate outlives this object's switching off
    std::function<void(BaseCharacter*, CheckPoint*)> onCharacterReached;

    void OnObjectInCollider(eng::GameObject* collidedObject);

    void Awake() override;
    void OnEnable() override;
    void Reflect(eng::Fields& f) override;
};
