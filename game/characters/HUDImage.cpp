/*
 * Keeps a canvas element in step with a point in the world. Enabling asks the host for the
 * element, LateUpdate projects the point to the screen, converts it to canvas coordinates and
 * places the element, and disabling gives it back. The host has to be set before enabling:
 * otherwise no element is made, and LateUpdate and SetActive do nothing until the next enabling.
 */
#include "game/characters/HUDImage.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

HUDImage::Host*& HUDImage::host() {
    static Host* h = nullptr;
    return h;
}

void HUDImage::SetActive(bool show) {
    // Toggles the canvas element, not this component, so a hidden element is still positioned.
    if (eng::Transform* t = uiHUD.get()) t->gameObject()->SetActive(show);
}

void HUDImage::OnEnable() {
    if (Host* h = host()) uiHUD = h->CreateElement(*this);
    if (startHidden) SetActive(false);
}

void HUDImage::OnDisable() {
    if (Host* h = host()) h->RemoveElement(*this);
    uiHUD = nullptr;
}

void HUDImage::LateUpdate() {
    eng::Transform* element = uiHUD.get();
    Host* h = host();
    eng::Camera* cam = eng::Camera::main();
    if (!element || !h || !cam) return;
    // Behind the camera the projection is used as it comes.
    const eng::Vector3 screen = cam->WorldToScreenPoint(transform()->position());
    const eng::Vector2 local = h->ConvertUIPosition({screen.x, screen.y});
    h->SetAnchoredPosition(element, {local.x * posScale.x, local.y * posScale.y});
    element->SetLocalScale({scale, scale, scale});
}

void HUDImage::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("sprite", sprite);
    f("scale", scale);
    f("posScale", posScale);
    f("startHidden", startHidden);
}
