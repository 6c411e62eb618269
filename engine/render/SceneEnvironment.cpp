/*
 * Copies the look by value on enable, so the last component enabled wins.
 */
#include "engine/render/SceneEnvironment.h"

#include "engine/render/RenderSettings.h"

namespace eng {

void SceneEnvironment::OnEnable() { RenderSettings::look = look; }

void SceneEnvironment::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    look.Reflect(f);
}

}  // namespace eng
