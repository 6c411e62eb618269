#include "game/menu/ShopCameraFraming.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

void ShopCameraFraming::Apply() {
    const bool landscape = eng::Screen::width > eng::Screen::height;
    eng::Vector3 position = landscape ? landscapePosition : portraitPosition;
    // The stage sits under the interface canvas, which scales with the screen in x and y only.
    // Keeping the distance in proportion keeps the character's share of the screen the same at
    // every resolution (else a larger screen brings it closer, under the buy button).
    if (const eng::Transform* parent = transform()->parent()) {
        const eng::Vector3 s = parent->lossyScale();
        if (s.z > 0.0f) position.z *= s.y / s.z;
    }
    transform()->SetLocalPosition(position);
    transform()->SetLocalEulerAngles(landscape ? landscapeEuler : portraitEuler);
}

void ShopCameraFraming::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("portraitPosition", portraitPosition);
    f("portraitEuler", portraitEuler);
    f("landscapePosition", landscapePosition);
    f("landscapeEuler", landscapeEuler);
}
