#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Places the preview camera for the screen's shape: in portrait the character stands above
// the item panel, in landscape it stands beside it.
class ShopCameraFraming : public eng::Behaviour {
public:
    eng::Vector3 portraitPosition{0, 2.6f, -16};
    eng::Vector3 portraitEuler{12.9f, 0, 0};
    eng::Vector3 landscapePosition{1.4f, 2.2f, -9.3f};
    eng::Vector3 landscapeEuler{7.4f, 0, 0};

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
    void Reflect(eng::Fields& f) override;
};
