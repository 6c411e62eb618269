/*
 * Declares the goal trigger: MapLoader sets onCharacterIn when it loads a map, and uses
 * BoxCollider to arm the goal again on reset.
 */
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace eng {
class BoxCollider;
}
class BaseCharacter;

// The goal: reports the player once, until the map is reset.
class EndArea : public eng::Behaviour {
public:
    eng::Color gizmosColor = eng::Color::blue();
    std::function<void(BaseCharacter*)> onCharacterIn;

    // Found on first use and then cached; null if the object has none.
    eng::BoxCollider* BoxCollider();

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void Reflect(eng::Fields& f) override;

private:
    eng::Ref<eng::BoxCollider> _boxCollider;
};
