/*
 * Gives a character its weapon and tracks what it can attack. A range detector reports objects
 * that enter and leave, which fills one list of characters and one of other objects on the
 * Attackable layer. CanAttack needs an entry in either list and an elapsed delay; DoAttack
 * restarts that delay and sets off the animation and the weapon, whose hits come back through
 * OnWeaponHitObject. OnInit wires this together, so the owner, the weapon attacher and the
 * detector have to be set before it runs.
 */
#include "game/characters/AttackableCharacter.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/toolkit/ObjectExtension.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/CollideDetector.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponAttacher.h"

void AttackableCharacter::OnInit() {
    // A weapon already held is kept, so a repeated init does not create a second one.
    if (weaponPrefab && !Weapon) {
        ::WeaponAttacher* wa = WeaponAttacher.get();
        // Checks the index before using it: a useWeaponPos of 2 needs at least three nodes and a
        // live third one.
        if (!wa || useWeaponPos < 0 || static_cast<size_t>(useWeaponPos) >= wa->weaponNodes.size() ||
            !wa->weaponNodes[static_cast<size_t>(useWeaponPos)]) {
            eng::Debug::LogError("AttackableCharacter: the model has no weapon node " + std::to_string(useWeaponPos));
        } else {
            // Empties every node, not just the chosen one, so nothing the model already held stays
            // beside the new weapon.
            for (auto& node : wa->weaponNodes)
                if (eng::Transform* t = node.get()) ObjectExtension::RemoveAllChildren(t);
            eng::Transform* node = wa->weaponNodes[static_cast<size_t>(useWeaponPos)].get();
            eng::GameObject* w = eng::Instantiate(weaponPrefab.get(), node);
            // Resets the local placement, so the weapon sits exactly on the node whatever the
            // prefab's own transform says.
            w->transform()->SetLocalPosition(eng::Vector3::zero());
            w->transform()->SetLocalScale(eng::Vector3::one());
            w->transform()->SetLocalRotation(eng::Quaternion::identity());
            Weapon = w->GetComponent<::Weapon>();
            if (::Weapon* weapon = Weapon.get()) weapon->Owner = Character;
        }
    }
    CollideDetector* range = attackRangeDetector.get();
    if (!range) {
        eng::Debug::LogError("Attack Range Detector is NULL!!");
        return;
    }
    // The detector and the weapon keep these callbacks, so they hold a Ref and ignore reports once
    // this component is gone.
    const eng::Ref<AttackableCharacter> self(this);
    CollideDetector::Assign(range->onObjectInCollider, [self](eng::GameObject* o) {
        if (self) self->OnObjectInAttackRange(o);
    });
    CollideDetector::Assign(range->onObjectOutCollider, [self](eng::GameObject* o) {
        if (self) self->OnObjectOutAttackRange(o);
    });
    if (::Weapon* w = Weapon.get()) {
        w->OnHitObject = [self](::Weapon* weapon, eng::GameObject* o) {
            if (self) self->OnWeaponHitObject(weapon, o);
        };
    } else {
        eng::Debug::LogError("AttackableCharacter: a character with the attack kit needs a weapon");
    }
    // Leaves no initial delay: an attack is possible as soon as the clock has moved past this
    // moment.
    attackTime = static_cast<float>(eng::Time::time);
    if (::Weapon* w = Weapon.get()) w->SetActive(false);
    inRangeCharacters.clear();
    inRangeObjects.clear();
}

// Drops the reference without destroying the object here. The next OnInit can then create a new
// weapon, and it empties the nodes first.
void AttackableCharacter::RemoveWeapon() { Weapon = nullptr; }

void AttackableCharacter::SetWeaponAttacher(::WeaponAttacher* w) { WeaponAttacher = w; }

void AttackableCharacter::SetAnimatorHandler(::AnimatorHandler* h) {
    AnimatorHandler = h;
    if (h) {
        // A new handler's animator has not been given the item yet, so it is pushed at once. Both
        // parameters take the same itemIndex, one as a float.
        h->ItemCarry(static_cast<float>(itemIndex));
        h->ItemIndex(itemIndex);
    }
}

bool AttackableCharacter::CanAttack() const {
    if (inRangeCharacters.empty() && inRangeObjects.empty()) return false;
    return attackTime < static_cast<float>(eng::Time::time);
}

void AttackableCharacter::DoAttack() {
    // Stores the time the next attack must wait for: an attack at 10 s with a delay of 1.5 blocks
    // CanAttack up to and including 11.5 s.
    attackTime = static_cast<float>(eng::Time::time) + AttackDelay;
    if (::AnimatorHandler* h = AnimatorHandler.get()) h->DoAttack();
    if (::Weapon* w = Weapon.get()) w->OnAttack();
}

void AttackableCharacter::SetWeaponActive(bool active) {
    if (::Weapon* w = Weapon.get()) w->SetActive(active);
}

bool AttackableCharacter::IsCharacterInRange(const BaseCharacter* c) const {
    return std::any_of(inRangeCharacters.begin(), inRangeCharacters.end(), [c](const auto& r) { return r.get() == c; });
}

void AttackableCharacter::RemoveObjectInRange(eng::GameObject* o) {
    std::erase_if(inRangeObjects, [o](const auto& r) { return r.get() == o; });
}

void AttackableCharacter::OnObjectInAttackRange(eng::GameObject* o) {
    if (!o) return;
    BaseCharacter* c = o->GetComponent<BaseCharacter>();
    if (c && o != gameObject()) {
        // Added without a duplicate check, unlike the objects below. A character reported twice
        // has two entries, and an exit report removes one, so it counts as in range until the last
        // exit.
        inRangeCharacters.emplace_back(c);
        if (onCharacterInRange) onCharacterInRange(c);
        return;
    }
    if (o->layer == eng::LayerMask::NameToLayer("Attackable") &&
        std::none_of(inRangeObjects.begin(), inRangeObjects.end(), [o](const auto& r) { return r.get() == o; }))
        inRangeObjects.emplace_back(o);
}

void AttackableCharacter::OnObjectOutAttackRange(eng::GameObject* o) {
    if (!o) return;
    BaseCharacter* c = o->GetComponent<BaseCharacter>();
    if (c && o != gameObject()) {
        auto it = std::find_if(inRangeCharacters.begin(), inRangeCharacters.end(), [c](const auto& r) { return r.get() == c; });
        if (it != inRangeCharacters.end()) inRangeCharacters.erase(it);
        // Runs on every exit report for another character, even if no entry was found or one
        // remains.
        if (onCharacterOutRange) onCharacterOutRange(c);
    } else if (!c) {
        RemoveObjectInRange(o);
    }
}

void AttackableCharacter::OnWeaponHitObject(::Weapon* w, eng::GameObject* o) {
    if (IgnoreCharacterAttack || !o) return;
    BaseCharacter* c = o->GetComponent<BaseCharacter>();
    // Leaves out objects without a BaseCharacter, the wielder itself and immortal characters. The
    // test comes before the sound, so those hits are silent as well.
    if (!c || c == Character.get() || c->Immortal) return;
    if (w) w->PlaySoundHit();
    if (onHitCharacter) onHitCharacter(c);
}

void AttackableCharacter::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("itemIndex", itemIndex);
    f("weaponPrefab", weaponPrefab);
    f("useWeaponPos", useWeaponPos);
    f("attackRangeDetector", attackRangeDetector);
    f("AttackDelay", AttackDelay);
}
