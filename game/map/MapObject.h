/*
 * Declares the hazard component: its tuning values, the references to its route, collision
 * detector, sound and effect, and the active flag. GetActive reads the flag directly, while
 * SetActive and AffectOnCharacter are virtual, so a derived hazard can change how it switches and
 * what a touch does to the character.
 */
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Executer.h"

namespace eng {
class GameObject;
}
class BaseCharacter;
class CollideDetector;
class MovablePath;
class MovablePathConfig;
class MovablePathHandler;
class ObjectsEffect;
class SfxPlayer;

// A hazard: touching it ends the player's run. It may travel along a path.
class MapObject : public eng::Behaviour {
public:
    float speed = 3.0f;
    bool rollingEnabled = false;
    float offsetY = 0.0f;
    eng::Ref<MovablePathConfig> pathConfig;
    eng::Ref<CollideDetector> collideDetector;
    eng::Ref<SfxPlayer> sfxHit;
    eng::Ref<ObjectsEffect> effect;

    std::unique_ptr<LateExe::Executer> Executer;
    // Shared ownership, matching the pointer MovablePathConfig::ToMovablePath hands out. The
    // leading :: is needed because the member has the same name as its class.
    std::shared_ptr<::MovablePath> MovablePath;
    bool active = false;

    ::MovablePathHandler* MovablePathHandler();

    void StartMovePath();
    void SetMovablePath(std::shared_ptr<::MovablePath> movablePath);
    void PlayEffectShow();
    bool GetActive() const { return active; }
    virtual void SetActive(bool value);
    virtual void AffectOnCharacter(BaseCharacter* character);
    void OnObjectInCollider(eng::GameObject* collidedObject);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(eng::Fields& f) override;

private:
    eng::Ref<::MovablePathHandler> _movablePathHandler;
    uint64_t _detectorSub = 0;
};
