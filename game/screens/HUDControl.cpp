/*
 * Keeps one picture per character marker on a shared layer and converts positions into that
 * layer's local space. While enabled, the object is registered as HUDImage's host, the interface
 * through which it serves markers. Pictures are found again by the marker's instance id, so
 * requests for the same marker meet the same map entry.
 */
#include "game/screens/HUDControl.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

eng::Transform* HUDControl::CreateElement(HUDImage& hudImage) {
    const int id = hudImage.GetInstanceID();
    // A marker that asks again gets a new picture; the old one goes first, or it would stay on the
    // layer with nothing pointing to it.
    if (auto it = hubElementMaps.find(id); it != hubElementMaps.end() && it->second)
        eng::Object::Destroy(it->second->gameObject());
    eng::RectTransform* made = CreateHUDImage(hudImage);
    hubElementMaps[id] = made;
    return made;
}

eng::RectTransform* HUDControl::CreateHUDImage(HUDImage& hudImage) {
    eng::GameObject* go = eng::GameObject::Create(hudImage.gameObject()->name(), transform());
    // SetAnchoredPosition ignores anything but a RectTransform, so without this swap the picture
    // could not be moved.
    auto* rt = static_cast<eng::RectTransform*>(go->ReplaceTransform(std::make_unique<eng::RectTransform>()));
    auto* img = go->AddComponent<eng::Image>();
    img->raycastTarget = false;
    if (!hudImage.sprite.empty()) {
        img->SetSprite(eng::Resources::Load<eng::Sprite>(hudImage.sprite));
        img->SetNativeSize();
    }
    return rt;
}

void HUDControl::RemoveElement(HUDImage& hudImage) {
    auto it = hubElementMaps.find(hudImage.GetInstanceID());
    if (it != hubElementMaps.end() && it->second) eng::Object::Destroy(it->second->gameObject());
}

// Maps the position's share of the layer's world extent onto its local rect. With world x from 0
// to 1000 and a local rect starting at -960 and 1920 wide, 250 is a quarter of the way: -960 + 480
// = -480.
eng::Vector2 HUDControl::ConvertUIPosition(eng::Vector2 posUI) {
    eng::RectTransform* rt = rect_.get();
    if (!rt) return posUI;
    eng::Vector3 c[4];
    rt->GetWorldCorners(c);  // bottom-left, top-left, top-right, bottom-right
    const float w = c[2].x - c[0].x;
    const float h = c[2].y - c[0].y;
    const eng::Rect r = rt->rect();
    // A layer with no extent would mean dividing by zero; its local bottom-left corner is returned
    // instead.
    if (w == 0.0f || h == 0.0f) return {r.x, r.y};
    return {r.x + (posUI.x - c[0].x) / w * r.width, r.y + (posUI.y - c[0].y) / h * r.height};
}

void HUDControl::SetAnchoredPosition(eng::Transform* element, eng::Vector2 position) {
    if (auto* rt = dynamic_cast<eng::RectTransform*>(element)) rt->SetAnchoredPosition(position);
}

void HUDControl::DestroyAllHUD() {
    for (auto& [id, element] : hubElementMaps)
        if (element) eng::Object::Destroy(element->gameObject());
    hubElementMaps.clear();
}

void HUDControl::SetShown(bool shown) {
    eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<eng::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
}

// The layer outlives scene loads, like the markers' owners.
void HUDControl::Awake() { eng::Object::DontDestroyOnLoad(gameObject()); }

void HUDControl::OnEnable() {
    rect_ = dynamic_cast<eng::RectTransform*>(transform());
    HUDImage::host() = this;
}

void HUDControl::OnDisable() {
    // Cleared only if this layer is still the host, so one enabled in the meantime keeps its
    // place.
    if (HUDImage::host() == this) HUDImage::host() = nullptr;
}
