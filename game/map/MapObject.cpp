/*
 * Runs a map hazard: it follows an optional looping route and reacts when its detector touches a
 * character. Awake takes the route from the config, OnEnable subscribes to the detector and starts
 * the movement, and OnDisable removes the subscription. A hit goes from the detector to
 * OnObjectInCollider, which plays the sound, tells the character, calls AffectOnCharacter and
 * plays the hide effect.
 */
#include "game/map/MapObject.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/audio/SfxPlayer.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/CollideDetector.h"
#include "game/map/MovablePath.h"
#include "game/map/MovablePathConfig.h"
#include "game/map/MovablePathHandler.h"
#include "game/map/ObjectsEffect.h"

void MapObject::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("speed", speed);
    f("rollingEnabled", rollingEnabled);
    f("offsetY", offsetY);
    f("pathConfig", pathConfig);
    f("collideDetector", collideDetector);
    f("sfxHit", sfxHit);
    f("effect", effect);
}

::MovablePathHandler* MapObject::MovablePathHandler() {
    if (!_movablePathHandler) _movablePathHandler = GetComponent<::MovablePathHandler>();
    return _movablePathHandler.get();
}

void MapObject::Awake() {
    Executer = std::make_unique<LateExe::Executer>(this);
    // The config hands out one cached path, so hazards with the same config share this object.
    if (auto* cfg = pathConfig.get()) MovablePath = cfg->ToMovablePath();
}

void MapObject::OnEnable() {
    active = true;
    if (auto* d = collideDetector.get()) {
        if (auto* c = d->Collider()) c->SetEnabled(true);
        // Drops an earlier subscription first, otherwise one touch would be handled twice. Zero
        // means not subscribed.
        if (_detectorSub) d->onObjectInCollider -= _detectorSub;
        _detectorSub = d->onObjectInCollider += [this](eng::GameObject* go) { OnObjectInCollider(go); };
    }
    if (MovablePath) StartMovePath();
}

void MapObject::OnDisable() {
    if (auto* d = collideDetector.get(); d && _detectorSub) d->onObjectInCollider -= _detectorSub;
    _detectorSub = 0;
}

// Needs a non-null MovablePath. The speed, rolling and offset settings are copied only to a
// handler added here; one already on the object keeps its own.
void MapObject::StartMovePath() {
    ::MovablePathHandler* handler = MovablePathHandler();
    if (!handler) {
        handler = gameObject()->AddComponent<::MovablePathHandler>();
        handler->speed = speed;
        handler->RollEnabled = rollingEnabled;
        handler->OffsetY = offsetY;
        _movablePathHandler = handler;
    }
    // Ends a leg still in progress, so two tweens do not move the object at once.
    handler->Stop();
    handler->MoveWithPath(*MovablePath, nullptr, nullptr);
}

// Changes the caller's path object itself and does not start it: a running handler keeps its own
// copy until StartMovePath is called. Null clears the route.
void MapObject::SetMovablePath(std::shared_ptr<::MovablePath> movablePath) {
    MovablePath = std::move(movablePath);
    if (!MovablePath) return;
    MovablePath->Loop = true;
    MovablePath->SwapIfEnable();
}

void MapObject::OnObjectInCollider(eng::GameObject* collidedObject) {
    BaseCharacter* character = collidedObject ? collidedObject->GetComponent<BaseCharacter>() : nullptr;
    // Objects that are not characters, and inactive characters, cause no sound or effect.
    if (!character || !character->IsActive) return;
    if (auto* s = sfxHit.get()) s->Play("");
    character->OnHitByObject(this);
    AffectOnCharacter(character);
    if (auto* e = effect.get()) e->PlayEffectHide();
}

void MapObject::AffectOnCharacter(BaseCharacter*) {}

// The flag and the collider follow the value, but both values stop pending executions and
// movement. Movement starts again through StartMovePath.
void MapObject::SetActive(bool value) {
    active = value;
    if (auto* d = collideDetector.get())
        if (auto* c = d->Collider()) c->SetEnabled(value);
    if (Executer) Executer->StopAllExecute();
    if (auto* h = MovablePathHandler()) h->Stop();
}

void MapObject::PlayEffectShow() {
    if (auto* e = effect.get()) e->PlayEffectShow();
}
