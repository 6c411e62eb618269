#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Executer.h"
#include "game/characters/CharacterData.h"

namespace eng {
class MeshRenderer;
}
class AnimatorHandler;
class AttackableCharacter;
class CharacterHUD;
class Diamond;
class MapObject;
class ModelHandler;

// What every character in a map shares: its look, its model holder, status flags and
// the two reports the world raises (a hazard hit, a diamond taken).
class BaseCharacter : public eng::Behaviour {
public:
    std::shared_ptr<CharacterData> data;
    eng::Ref<ModelHandler> modelHandler;
    bool IsActive = true;
    bool BeShock = false;
    bool Immortal = false;
    eng::Ref<CharacterHUD> HUD;
    bool IgnoreCharacterAttack = false;
    std::function<void(BaseCharacter*, MapObject*)> onHitObject;
    std::function<void(BaseCharacter*, Diamond*)> onGetDiamond;
    std::unique_ptr<LateExe::Executer> executer;
    eng::Ref<AttackableCharacter> attackable;
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    float radius = 2.0f;
    float sqrRadius = 0.0f;

    ::AnimatorHandler* AnimatorHandler() const;
    void SetName(const std::string& name);
    float AttackDelay() const;

    std::shared_ptr<CharacterData> GetData() const { return data; }
    // A new look rebuilds the model, trail and markers; the same one only re-initialises.
    void SetData(std::shared_ptr<CharacterData> newData);
    virtual void OnInit();
    virtual void SetActive(bool active) { IsActive = active; }

    void OnHitByObject(MapObject* mapObject);
    void OnGetDiamond(Diamond* diamond);
    // Characters hitting characters is not part of this game.
    void OnHitByCharacter(BaseCharacter* other);

    void OnEnable() override;
};
