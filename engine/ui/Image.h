#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr const char* names[] = {"Simple", "Sliced", "Filled"};
};
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial360"};
};

// A sprite drawn over the rectangle: stretched, nine-sliced by the sprite's border, or filled
// part-way (fillAmount 0..1) horizontally, vertically or around the centre.
// fillOrigin: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
// In files the image type is "imageType" ("type" names the component).
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    void SetSprite(Sprite* s);
    void SetType(ImageType t);
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    const Texture* mainTexture() const override;
    float preferredWidth() override;
    float preferredHeight() override;
    void Reflect(Fields& f) override;

protected:
    void OnPopulateMesh(UiMesh& m) override;

private:
    void Simple(UiMesh& m, Rect r, Rect uv, Color32 c) const;
    void Sliced(UiMesh& m, Rect r, Rect uv, Color32 c) const;
    void Filled(UiMesh& m, Rect r, Rect uv, Color32 c) const;
    float SpriteUnits() const;
};

}  // namespace eng
