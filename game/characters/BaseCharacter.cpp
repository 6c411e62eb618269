/*
 * Ties a character's look, model and attack kit together, and passes hits and pickups on to
 * whoever subscribed. Enabling comes first: it finds the attack component and links it back to
 * this character. SetData then swaps the model when the look changes and, changed or not, ends in
 * OnInit, which rewires the attack component to the current animation driver and derives the
 * attack radius. A character without an attack component skips that wiring.
 */
#include "game/characters/BaseCharacter.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/AttackableCharacter.h"
#include "game/characters/CharacterHUD.h"
#include "game/characters/CollideDetector.h"
#include "game/characters/ModelHandler.h"
#include "game/characters/TrailControl.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponAttacher.h"

AnimatorHandler* BaseCharacter::AnimatorHandler() const {
    const ModelHandler* m = modelHandler.get();
    return m ? m->AnimatorHandler.get() : nullptr;
}

void BaseCharacter::SetName(const std::string& name) {
    if (data) data->userName = name;
}

float BaseCharacter::AttackDelay() const {
    const AttackableCharacter* a = attackable.get();
    return a ? a->AttackDelay : 0.0f;
}

void BaseCharacter::OnEnable() {
    attackable = GetComponent<AttackableCharacter>();
    if (AttackableCharacter* a = attackable.get()) a->Character = this;
}

void BaseCharacter::SetData(std::shared_ptr<CharacterData> newData) {
    if (!data || newData != data) {
        data = std::move(newData);
        modelHandler = GetComponentInChildren<ModelHandler>(true);
        if (ModelHandler* m = modelHandler.get()) {
            m->SetModel(data->modelPrefab, data->material, data->skin);
            // SetModel has to run first: it finds the new model's animation driver and hands it
            // the trail, which is read back through that driver here.
            if (::AnimatorHandler* h = AnimatorHandler())
                if (TrailControl* t = h->trailControl.get()) t->CreateTrail();
            if (AttackableCharacter* a = attackable.get()) {
                a->SetWeaponAttacher(m->WeaponAttacher.get());
                a->Weapon = nullptr;
            }
            // The holder's marker set, or else the new model's.
            HUD = m->GetComponentInChildren<CharacterHUD>(true);
        } else {
            eng::Debug::LogError("SetData: '" + name() + "' has no model holder");
        }
    }
    // A virtual call, so a derived class's OnInit runs, also when the look is unchanged or the
    // model holder is missing.
    OnInit();
}

void BaseCharacter::OnInit() {
    executer = std::make_unique<LateExe::Executer>(this);
    if (AttackableCharacter* a = attackable.get()) {
        a->OnInit();
        a->SetAnimatorHandler(AnimatorHandler());
        a->onHitCharacter = [](BaseCharacter* hit) {
            if (hit) hit->OnHitByCharacter(nullptr);
        };
        a->IgnoreCharacterAttack = IgnoreCharacterAttack;
        // radius takes the full depth of the range collider's bounds, not half: a depth of 3 gives
        // radius 3 and sqrRadius 9. With no detector or collider it keeps its value, 2 by default,
        // which makes sqrRadius 4.
        if (CollideDetector* d = a->attackRangeDetector.get())
            if (eng::Collider* c = d->Collider()) radius = c->bounds().size().z;
    }
    sqrRadius = radius * radius;
}

void BaseCharacter::OnHitByObject(MapObject* mapObject) {
    if (onHitObject) onHitObject(this, mapObject);
}

void BaseCharacter::OnGetDiamond(Diamond* diamond) {
    if (onGetDiamond) onGetDiamond(this, diamond);
}

void BaseCharacter::OnHitByCharacter(BaseCharacter*) {
    eng::Debug::LogError("OnHitByCharacter: characters hitting characters is not supported");
}
