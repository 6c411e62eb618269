/*
 * Declares the component that joins a range detector, a weapon and an animator handler for one
 * character, and holds the lists they work on. Several members share their type's name, so inside
 * the class the type needs a leading ::, as in ::Weapon.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AnimatorHandler;
class BaseCharacter;
class CollideDetector;
class Weapon;
class WeaponAttacher;

// The attack kit: what is in range (characters, and objects on the "Attackable" layer),
// when the next attack may start, and weapon hits on other characters.
class AttackableCharacter : public eng::Behaviour {
public:
    int itemIndex = 1;
    eng::Ref<eng::GameObject> weaponPrefab;  // a Weapon template
    // Index into the attacher's weaponNodes, counted from 0.
    int useWeaponPos = 0;
    eng::Ref<CollideDetector> attackRangeDetector;
    std::function<void(BaseCharacter*)> onCharacterInRange;
    std::function<void(BaseCharacter*)> onCharacterOutRange;
    std::function<void(BaseCharacter*)> onHitCharacter;
    float AttackDelay = 2.0f;
    // The time the next attack has to wait for, not the time of the last one.
    float attackTime = 0.0f;

    eng::Ref<::AnimatorHandler> AnimatorHandler;
    eng::Ref<::WeaponAttacher> WeaponAttacher;
    eng::Ref<::Weapon> Weapon;
    eng::Ref<BaseCharacter> Character;
    // BaseCharacter::OnInit overwrites this with the character's own flag.
    bool IgnoreCharacterAttack = false;

    // Can hold a character more than once, one entry per enter event.
    std::vector<eng::Ref<BaseCharacter>> inRangeCharacters;
    std::vector<eng::Ref<eng::GameObject>> inRangeObjects;

    void OnInit();
    void SetAnimatorHandler(::AnimatorHandler* h);
    bool CanAttack() const;
    void DoAttack();
    void SetWeaponActive(bool active);
    void RemoveWeapon();
    void SetWeaponAttacher(::WeaponAttacher* w);
    bool IsCharacterInRange(const BaseCharacter* c) const;
    void RemoveObjectInRange(eng::GameObject* o);
    // Builds a new list on each call, skipping empty references and objects without a T. The
    // pointers are not owned, so don't keep them beyond the objects' lifetime.
    template <class T>
    std::vector<T*> GetInRangeObjects() const {
        std::vector<T*> out;
        for (const auto& r : inRangeObjects)
            if (eng::GameObject* g = r.get())
                if (T* t = g->GetComponent<T>()) out.push_back(t);
        return out;
    }

    void OnObjectInAttackRange(eng::GameObject* o);
    void OnObjectOutAttackRange(eng::GameObject* o);
    void OnWeaponHitObject(::Weapon* w, eng::GameObject* o);

    void Reflect(eng::Fields& f) override;
};
