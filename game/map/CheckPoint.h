#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}
class BaseCharacter;
class CollideDetector;
class SfxPlayer;

// A checkpoint across the course: reports the player once per run.
class CheckPoint : public eng::Behaviour {
public:
    eng::Ref<CollideDetector> collideDetector;
    eng::Ref<SfxPlayer> sfxPlayer;
    std::function<void(BaseCharacter*, CheckPoint*)> onCharacterReached;

    void OnObjectInCollider(eng::GameObject* collidedObject);

    void Awake() override;
    void Reflect(eng::Fields& f) override;
};
