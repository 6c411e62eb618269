/*
 * Reports the first character that enters a trigger box. Awake turns the box into a trigger, and
 * an accepted entry disables it before the callback runs. Other objects leave it armed.
 */
#include "game/map/EndArea.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/BaseCharacter.h"

void EndArea::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("gizmosColor", gizmosColor);
}

// Looked up on first use and looked up again if the reference has become empty.
eng::BoxCollider* EndArea::BoxCollider() {
    if (!_boxCollider) _boxCollider = GetComponent<eng::BoxCollider>();
    return _boxCollider.get();
}

void EndArea::Awake() {
    if (auto* box = BoxCollider()) box->isTrigger = true;
}

void EndArea::OnTriggerEnter(eng::Collider* other) {
    eng::GameObject* go = other ? other->gameObject() : nullptr;
    BaseCharacter* character = go ? go->GetComponent<BaseCharacter>() : nullptr;
    if (!character) return;
    // Disabled before the callback, so a callback that enables the box again is not undone here.
    if (auto* box = BoxCollider()) box->SetEnabled(false);  // once, until the reset
    if (onCharacterIn) onCharacterIn(character);
}
