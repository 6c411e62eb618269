#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}
class BaseCharacter;
class CollideDetector;

// A blade or fist on a model: its contact volume, its sounds and its owner.
class Weapon : public eng::Behaviour {
public:
    eng::Ref<CollideDetector> collideDetector;
    // Sound players, called through their "Play" method with an empty name.
    eng::Ref<eng::Component> sfxPlayer;
    eng::Ref<eng::Component> hitSfxPlayer;
    eng::Ref<BaseCharacter> Owner;
    std::function<void(Weapon*, eng::GameObject*)> OnHitObject;

    virtual void OnAttack() {}
    // Switches the contact volume; switching on plays the weapon's sound.
    void SetActive(bool active);
    void PlaySoundHit();
    // One new material copy with `skin` as its picture, shared by every renderer of the weapon.
    void SetSkin(const std::string& skin);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;

    // Plays a sound player component through its method table.
    static void PlaySound(eng::Component* player);
};
