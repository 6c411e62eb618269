#include "game/menu/ShopCameraFraming.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

void ShopCameraFraming::Apply() {
    const bool landscape = eng::Screen::width > eng::Screen::height;
    transform()->SetLocalPosition(landscape ? landscapePosition : portraitPosition);
    transform()->SetLocalEulerAngles(landscape ? landscapeEuler : portraitEuler);
}

void ShopCameraFraming::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("portraitPosition", portraitPosition);
    f("portraitEuler", portraitEuler);
    f("landscapePosition", landscapePosition);
    f("landscapeEuler", landscapeEuler);
}
