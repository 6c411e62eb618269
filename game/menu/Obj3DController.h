#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/SingletonMono.h"
#include "game/menu/ObjectShopRunControl.h"
#include "game/menu/ShopAnimationState.h"
#include "game/menu/ShopDatabinding.h"

// The shop's 3D preview stage: one menu variant of every character model, the chosen skin
// on the visible one, a pose per tab and the previewed trail. Arguments are shop positions.
class Obj3DController : public SingletonMono<Obj3DController> {
public:
    eng::Material playerMat;
    eng::Ref<eng::Transform> playerLocation;
    eng::Ref<eng::Transform> trailLocation;
    eng::Ref<eng::Transform> objCharacter;
    eng::Ref<ObjectShopRunControl> objMove;
    eng::Ref<eng::MeshRenderer> playerMesh;
    eng::Ref<ShopDatabinding> databinding;
    eng::Ref<eng::Transform> currentPlayerModel;
    std::vector<eng::Ref<eng::GameObject>> listModel;

    void Awake() override;
    void Reflect(eng::Fields& f) override;

    void SetupPlayerModel();
    void CheckCurrentPlayer();
    void ChangePlayerModel(int ipModel);
    void ChangePlayerMat(int ipTexture);
    void ChangeDanceStype(int ipDance);
    void ChangePlayerTrail(int idTrail);
    void ChangePlayerAnimation(ShopAnimationState state, int ipDance);
    void CheckTabToSetAnimation(const std::string& name);
    void ClearTrail();

private:
    void SetRootMotion(bool on);
    float DanceAngle(int ipDance) const;

    // The visible model's head and limb meshes, dressed with the skin like the body.
    std::vector<eng::Ref<eng::MeshRenderer>> skinParts_;
};
