#pragma once
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace eng {

// Hemisphere ambient, fog and the sky gradient of a scene.
struct EnvironmentLook {
    Color ambientSkyColor{0.62f, 0.72f, 0.86f, 1.0f};
    Color ambientEquatorColor{0.5f, 0.55f, 0.6f, 1.0f};
    Color ambientGroundColor{0.35f, 0.33f, 0.3f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = true;
    Color fogColor{0.72f, 0.84f, 0.95f, 1.0f};
    float fogStartDistance = 40.0f;
    float fogEndDistance = 160.0f;
    // How far from the camera shadows reach; a far-off camera needs the whole course in range.
    float shadowDistance = 40.0f;
    Color skyTopColor{0.25f, 0.55f, 0.92f, 1.0f};
    Color skyHorizonColor{0.75f, 0.88f, 0.98f, 1.0f};
    Color skyBottomColor{0.55f, 0.7f, 0.85f, 1.0f};

    void Reflect(Fields& f) {
        f("ambientSkyColor", ambientSkyColor);
        f("ambientEquatorColor", ambientEquatorColor);
        f("ambientGroundColor", ambientGroundColor);
        f("ambientIntensity", ambientIntensity);
        f("fog", fog);
        f("fogColor", fogColor);
        f("fogStartDistance", fogStartDistance);
        f("fogEndDistance", fogEndDistance);
        f("shadowDistance", shadowDistance);
        f("skyTopColor", skyTopColor);
        f("skyHorizonColor", skyHorizonColor);
        f("skyBottomColor", skyBottomColor);
    }
};

}  // namespace eng
