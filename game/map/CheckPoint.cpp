/*
 * Turns a collider contact into a checkpoint event: effect, sound, lit gate, switch-off, then the
 * callback that MapLoader sets. Being switched off is what limits it to one report per run, and
 * being switched on again darkens the gate through OnEnable.
 */
#include "game/map/CheckPoint.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/audio/SfxPlayer.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/CollideDetector.h"
#include "game/map/CheckPointFlag.h"
#include "game/map/EffectsControl.h"

void CheckPoint::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("collideDetector", collideDetector);
    f("sfxPlayer", sfxPlayer);
    f("flag", flag);
}

void CheckPoint::Awake() {
    if (auto* d = collideDetector.get())
        CollideDetector::Assign(d->onObjectInCollider, [this](eng::GameObject* go) { OnObjectInCollider(go); });
}

// The map reset switches the checkpoint back on: its gate goes dark until reached again.
void CheckPoint::OnEnable() {
    if (auto* g = flag.get()) g->SetLit(false);
}

// Objects without a BaseCharacter are ignored. The callback comes last, so its receiver finds the
// checkpoint already off, though its transform still gives the respawn position.
void CheckPoint::OnObjectInCollider(eng::GameObject* collidedObject) {
    BaseCharacter* character = collidedObject ? collidedObject->GetComponent<BaseCharacter>() : nullptr;
    if (!character) return;
    EffectsControl::Ins()->PlayEffect(EffectType::Checkpoint, transform()->position());
    if (auto* s = sfxPlayer.get()) s->Play("");
    if (auto* g = flag.get()) g->SetLit(true);
    gameObject()->SetActive(false);  // once per run; the map reset brings it back
    if (onCharacterReached) onCharacterReached(character, this);
}
