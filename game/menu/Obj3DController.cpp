/*
 * Builds and updates the preview character. Awake creates one instance per loadable model;
 * ChangePlayerModel then shows the matching one, hides the rest and caches its transform, animator
 * binding and meshes. The skin and pose methods work on that cache, so a model should be chosen
 * before they are called. Changing tab resets facing, running and trail before the tab's own pose
 * is applied. Looks come from the shop catalogues in GameConfig, and the saved model, skin and
 * dance from UserSaveData.
 */
#include "game/menu/Obj3DController.h"

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/menu/GameUtils.h"
#include "game/menu/PlayerModel.h"

namespace {
void DestroyChildren(eng::Transform* t) {
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) eng::Object::Destroy(t->GetChild(i)->gameObject());
}

// The head and limb meshes of a rig (objects named "Mesh"); eyes and shadow keep their own look.
void CollectSkinParts(eng::Transform* t, std::vector<eng::Ref<eng::MeshRenderer>>& out) {
    // Goes depth first and descends into matched objects too, so nested "Mesh" objects are found
    // as well. The name must match exactly, and t must not be null.
    for (int i = 0; i < t->childCount(); ++i) {
        eng::Transform* child = t->GetChild(i);
        if (child->gameObject()->name() == "Mesh")
            if (auto* r = child->gameObject()->GetComponent<eng::MeshRenderer>()) out.emplace_back(r);
        CollectSkinParts(child, out);
    }
}

// The whole subtree: our rigs keep their meshes below the direct children.
void PutOnUILayer(eng::GameObject* go, int ui) {
    // The layer is a field of each object, so setting it on the root alone would leave the meshes
    // below on their old layer.
    go->layer = ui;
    for (const auto& child : go->children()) PutOnUILayer(child.get(), ui);
}
}  // namespace

void Obj3DController::Awake() { SetupPlayerModel(); }

void Obj3DController::SetupPlayerModel() {
    GameConfig* cfg = GameConfig::Ins();
    if (!cfg) return;
    for (const ModelShopItemConfig& model : cfg->modelShopItemConfigs) {
        auto* tpl = eng::Resources::Load<eng::GameObject>(model.modelUI);
        // A model that fails to load is skipped, so an index in listModel may differ from the shop
        // position. ChangePlayerModel therefore searches by name.
        if (!tpl) continue;
        eng::GameObject* go = eng::Instantiate(tpl, playerLocation.get());
        go->transform()->SetLocalScale({500, 500, 500});
        PutOnUILayer(go, eng::LayerMask::NameToLayer("UI"));
        listModel.push_back(go);
    }
}

void Obj3DController::CheckCurrentPlayer() { ChangePlayerModel(UserSaveData::Ins()->modelIdShop); }

void Obj3DController::ChangePlayerModel(int ipModel) {
    // Position 1 gives "Fat", and a model whose object name contains that text is shown. A
    // position without a member gives its digits, such as "7".
    const std::string key = PlayerModelName(ipModel);
    for (const auto& ref : listModel) {
        eng::GameObject* model = ref.get();
        if (!model) continue;
        if (model->name().find(key) != std::string::npos) {
            currentPlayerModel = model->transform();
            databinding = GameUtils::GetAnimatorFormModel(model->transform());
            // The body is expected as the second child. With fewer children playerMesh becomes
            // null, and ChangePlayerMat then leaves the limbs alone as well.
            eng::Transform* body = model->transform()->childCount() > 1 ? model->transform()->GetChild(1) : nullptr;
            playerMesh = body ? body->gameObject()->GetComponent<eng::MeshRenderer>() : nullptr;
            // Emptied first, or the meshes of the previously shown model would stay in the list
            // and be dressed too.
            skinParts_.clear();
            CollectSkinParts(model->transform(), skinParts_);
            model->SetActive(true);
        } else {
            model->SetActive(false);
        }
    }
    // A newly shown model may still wear an older skin. The saved skin is applied, not one that is
    // merely being previewed.
    ChangePlayerMat(UserSaveData::Ins()->skinIdShop);
}

void Obj3DController::ChangePlayerMat(int ipTexture) {
    if (!playerMesh) return;
    const auto& skins = GameConfig::Ins()->skinShopItemConfigs;
    if (ipTexture < 0 || ipTexture >= static_cast<int>(skins.size())) return;
    // Works on a copy, so playerMat stays the untouched template for the next skin.
    eng::Material mat = playerMat;
    mat.texture = skins[static_cast<size_t>(ipTexture)].skin.path;
    playerMesh->material = mat;
    // The icons show the whole figure in the pattern, so the head and limbs wear it too.
    for (const auto& part : skinParts_)
        if (part) part->material = mat;
}

float Obj3DController::DanceAngle(int ipDance) const {
    const auto& dances = GameConfig::Ins()->animationShopItemConfigs;
    if (ipDance < 0 || ipDance >= static_cast<int>(dances.size())) return 0.0f;
    return dances[static_cast<size_t>(ipDance)].angle;
}

void Obj3DController::SetRootMotion(bool on) {
    if (databinding && databinding->anim) databinding->anim->applyRootMotion = on;
}

// Previews a single dance with root motion off. Position and facing are reset first, since an
// earlier dance with root motion may have moved the model.
void Obj3DController::ChangeDanceStype(int ipDance) {
    SetRootMotion(false);
    if (currentPlayerModel) {
        currentPlayerModel->SetLocalPosition(eng::Vector3{});
        currentPlayerModel->SetLocalEulerAngles({0, DanceAngle(ipDance), 0});
    }
    if (!databinding) return;
    databinding->Dance(true);
    databinding->IpDance(ipDance);
}

void Obj3DController::ChangePlayerAnimation(ShopAnimationState state, int ipDance) {
    if (!databinding) return;
    eng::Transform* model = currentPlayerModel.get();
    if (model) model->SetLocalPosition(eng::Vector3{});
    switch (state) {
        case ShopAnimationState::Run:
            SetRootMotion(false);
            if (model) model->SetLocalRotation(eng::Quaternion::identity());
            databinding->Run(true);
            break;
        case ShopAnimationState::Dance:
            if (model) model->SetLocalEulerAngles({0, DanceAngle(ipDance), 0});
            databinding->Dance(true);
            databinding->IpDance(ipDance);
            // Switched on after the model has been placed, so the dance starts from the reset
            // position and angle.
            SetRootMotion(true);
            break;
        case ShopAnimationState::Idle:
            SetRootMotion(false);
            if (model) model->SetLocalRotation(eng::Quaternion::identity());
            databinding->Idle(true);
            break;
    }
}

void Obj3DController::CheckTabToSetAnimation(const std::string& name) {
    const std::optional<TabType> type = GameUtils::ParseTabType(name);
    if (!type) {
        eng::Debug::LogError("CheckTabToSetAnimation - unknown tab " + name);
        return;
    }
    const auto& dances = GameConfig::Ins()->animationShopItemConfigs;
    const int saved = UserSaveData::Ins()->animtionIdShop;
    // The saved shop position is turned into the entry's animation id; a position outside the
    // catalogue falls back to 0.
    const int d = saved >= 0 && saved < static_cast<int>(dances.size()) ? dances[static_cast<size_t>(saved)].animationId : 0;
    // These defaults undo what an earlier trail tab left behind: the 270 degree facing, the
    // running and a spawned trail. The trail case below sets its own facing and run flag again.
    if (objCharacter) objCharacter->SetRotation(eng::Quaternion::Euler(0, 180, 0));
    if (objMove) objMove->isRun = false;
    ClearTrail();
    switch (*type) {
        case TabType::VipTrailItems:
            ChangePlayerAnimation(ShopAnimationState::Run, -1);
            if (objCharacter) objCharacter->SetRotation(eng::Quaternion::Euler(0, 270, 0));
            if (objMove) objMove->isRun = true;
            break;
        case TabType::AnimationItems: ChangePlayerAnimation(ShopAnimationState::Dance, d); break;
        default: ChangePlayerAnimation(ShopAnimationState::Idle, -1); break;
    }
}

void Obj3DController::ClearTrail() { DestroyChildren(trailLocation.get()); }

void Obj3DController::ChangePlayerTrail(int idTrail) {
    ClearTrail();
    // Position 0 stands for no trail, so clearing the old one is enough.
    if (idTrail == 0) return;
    const auto& trails = GameConfig::Ins()->trailShopItemConfigs;
    if (idTrail < 0 || idTrail >= static_cast<int>(trails.size())) return;
    auto* tpl = eng::Resources::Load<eng::GameObject>(trails[static_cast<size_t>(idTrail)].effectPrefab);
    if (!tpl) return;
    // Parented to trailLocation because ClearTrail removes trails by destroying that object's
    // children.
    eng::GameObject* fx = eng::Instantiate(tpl, trailLocation.get());
    fx->transform()->SetLocalPosition(eng::Vector3{});
    PutOnUILayer(fx, eng::LayerMask::NameToLayer("UI"));
    if (auto* ps = fx->GetComponentInChildren<eng::ParticleSystem>()) ps->Play();
}

void Obj3DController::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("playerMat", playerMat);
    f("playerLocation", playerLocation);
    f("trailLocation", trailLocation);
    f("objCharacter", objCharacter);
    f("objMove", objMove);
    f("playerMesh", playerMesh);
    f("databinding", databinding);
    f("currentPlayerModel", currentPlayerModel);
}
