#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A whole texture (or the uvRect part of it) stretched over the rectangle.
class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void SetTexture(Texture* t);
    void SetUvRect(const Rect& r);
    void SetNativeSize();
    const Texture* mainTexture() const override { return texture.get(); }
    float preferredWidth() override;
    float preferredHeight() override;
    void Reflect(Fields& f) override;

protected:
    void OnPopulateMesh(UiMesh& m) override;
};

}  // namespace eng
