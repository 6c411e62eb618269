#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace eng {
class GameObject;
class MeshRenderer;
}  // namespace eng
class AnimatorHandler;
class TrailControl;
class WeaponAttacher;

// Holds the character's current model: swaps it, dresses it with the character's
// material and skin, and finds its animation driver and weapon nodes.
class ModelHandler : public eng::Behaviour {
public:
    eng::Ref<::WeaponAttacher> WeaponAttacher;
    eng::Ref<::AnimatorHandler> AnimatorHandler;
    eng::Ref<eng::Component> Databinding;  // the shop stage's binding; not set by the game
    eng::Ref<TrailControl> trailControl;

    // modelPrefab is a template's resource path; skin the picture put on the body.
    void SetModel(const std::string& modelPrefab, const eng::Material& material, const std::string& skin);
    // The same for a menu stage, without the driver and weapon nodes.
    void SetModelUI(const std::string& modelPrefab, const eng::Material& material, const std::string& skin);

    // The model root below the holder, if any.
    eng::GameObject* Model() const;
    // A model's body renderer: the renderer of its second child (the first renderer when it has none).
    static eng::MeshRenderer* BodyRenderer(eng::GameObject* model);

    void Reflect(eng::Fields& f) override;

private:
    eng::GameObject* Build(const std::string& modelPrefab, const eng::Material& material, const std::string& skin);
};
