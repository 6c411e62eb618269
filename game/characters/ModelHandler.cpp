/*
 * Replaces the model under the holder. Build retires the old one, instantiates the template at the
 * holder's origin and puts material and skin on the body renderer. SetModel then refreshes the
 * references to the new model's driver and weapon nodes, which BaseCharacter reads, while
 * SetModelUI leaves those references as they were.
 */
#include "game/characters/ModelHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/TrailControl.h"
#include "game/characters/WeaponAttacher.h"

eng::GameObject* ModelHandler::Model() const {
    // Skipping inactive and dying children keeps a model replaced this frame from being returned.
    for (const auto& ch : gameObject()->children())
        if (ch->activeSelf() && !ch->IsDestroyRequested() && ch->GetComponent<eng::Animator>()) return ch.get();
    return nullptr;
}

eng::MeshRenderer* ModelHandler::BodyRenderer(eng::GameObject* model) {
    if (!model) return nullptr;
    if (model->children().size() >= 2)
        if (auto* r = model->children()[1]->GetComponent<eng::MeshRenderer>()) return r;
    return model->GetComponentInChildren<eng::MeshRenderer>(true);
}

eng::GameObject* ModelHandler::Build(const std::string& modelPrefab, const eng::Material& material,
                                     const std::string& skin) {
    // The previous model goes: out of sight now, gone at the end of the frame.
    if (eng::Animator* old = GetComponentInChildren<eng::Animator>()) {
        eng::GameObject* g = old->gameObject();
        // The search can return an animator on the holder itself, which must not be destroyed.
        if (g != gameObject()) {
            g->SetActive(false);
            eng::Object::Destroy(g);
        }
    }
    const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>(modelPrefab);
    if (!prefab) {
        eng::Debug::LogError("SetModel: no model template at '" + modelPrefab + "'");
        return nullptr;
    }
    eng::GameObject* model = eng::Instantiate(prefab, transform());
    model->transform()->SetLocalPosition(eng::Vector3::zero());
    model->transform()->SetLocalRotation(eng::Quaternion::identity());
    if (eng::MeshRenderer* body = BodyRenderer(model)) {
        body->material = material;
        // Set after the material, because that assignment would overwrite the texture.
        body->material.texture = skin;
    }
    return model;
}

void ModelHandler::SetModel(const std::string& modelPrefab, const eng::Material& material, const std::string& skin) {
    eng::GameObject* model = Build(modelPrefab, material, skin);
    // A failed Build clears both references, so callers don't reach the retired model's parts.
    WeaponAttacher = model ? model->GetComponent<::WeaponAttacher>() : nullptr;
    AnimatorHandler = model ? model->GetComponent<::AnimatorHandler>() : nullptr;
    // The trail is a reference on the holder, so each new driver must be given it again.
    if (::AnimatorHandler* h = AnimatorHandler.get()) h->trailControl = trailControl;
}

void ModelHandler::SetModelUI(const std::string& modelPrefab, const eng::Material& material, const std::string& skin) {
    Build(modelPrefab, material, skin);
}

void ModelHandler::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("trailControl", trailControl);
}
