/*
 * Ties the render code to the engine's registry: component types under their names, the backend
 * factory, the reset of the global render settings, and the loaders for textures and sprites,
 * keyed by type.
 */
#include "engine/render/RegisterRender.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

void RegisterRender(Registry& registry) {
    registry.Component<Camera>("Camera");
    registry.Component<Light>("Light");
    registry.Component<MeshFilter>("MeshFilter");
    registry.Component<MeshRenderer>("MeshRenderer");
    registry.Component<ParticleSystem>("ParticleSystem");
    registry.Component<SceneEnvironment>("SceneEnvironment");
    // Only the factory's address is handed over. Create reads the launch options when it is
    // called, and chooses between a window and the NullRenderer then.
    registry.Backend("render", &RenderBackend::Create);
    GlobalState::Enrol("RenderSettings", &RenderSettings::Reset, GlobalState::Engine);
    registry.Loader(typeid(Texture), &Texture::LoadAsset);
    registry.Loader(typeid(Sprite), &Sprite::LoadAsset);
}

}  // namespace eng
