#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "framework/foundation/SingletonMono.h"
#include "game/characters/HUDImage.h"

namespace eng {
class RectTransform;
}

// The screen-space layer where character markers put the pictures that follow them.
class HUDControl : public SingletonMono<HUDControl>, public HUDImage::Host {
public:
    // Marker instance id -> its picture.
    std::map<int, eng::Ref<eng::RectTransform>> hubElementMaps;

    eng::RectTransform* RectTranform() const { return rect_.get(); }

    eng::Transform* CreateElement(HUDImage& hudImage) override;
    eng::RectTransform* CreateHUDImage(HUDImage& hudImage);
    void RemoveElement(HUDImage& hudImage) override;
    eng::Vector2 ConvertUIPosition(eng::Vector2 posUI) override;
    void SetAnchoredPosition(eng::Transform* element, eng::Vector2 position) override;
    void DestroyAllHUD();
    // The pictures show while a run's screen is up; hidden, the markers keep their elements.
    void SetShown(bool shown);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Null until OnEnable, or if the transform is not a RectTransform; ConvertUIPosition then
    // returns its input unchanged.
    eng::Ref<eng::RectTransform> rect_;
};
