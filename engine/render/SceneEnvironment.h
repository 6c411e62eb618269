#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/EnvironmentLook.h"

namespace eng {

// Puts its look into RenderSettings when enabled: a map or scene carries its own sky,
// fog and ambient light this way. Its fields sit at the top level of the component.
class SceneEnvironment : public Behaviour {
public:
    EnvironmentLook look;

    void OnEnable() override;
    void Reflect(Fields& f) override;
};

}  // namespace eng
