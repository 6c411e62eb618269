#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Light;
}

// A light that fades in over a won map.
class EndGameLightController : public eng::Behaviour {
public:
    float startInsensity = 0.0f;
    float duration = 2.0f;
    float insensity = 0.0f;  // the authored intensity, taken on creation

    eng::Light* Light();
    void Show();

    void Awake() override;
    void Reflect(eng::Fields& f) override;

private:
    eng::Ref<eng::Light> _light;
};
