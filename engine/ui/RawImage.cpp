/*
 * Draws one textured quad over the rectangle and derives its preferred size from the texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void RawImage::SetTexture(Texture* t) {
    texture = t;
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    uvRect = r;
    SetVerticesDirty();
}

// A texture 256 wide with uvRect.width 0.5 prefers 128; no texture gives 0.
float RawImage::preferredWidth() {
    const Texture* t = texture.get();
    return t ? static_cast<float>(t->width()) * uvRect.width : 0.0f;
}
float RawImage::preferredHeight() {
    const Texture* t = texture.get();
    return t ? static_cast<float>(t->height()) * uvRect.height : 0.0f;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture.get()) return;
    // With both anchors at one point the parent's size drops out, so the size delta is the whole
    // size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2{preferredWidth(), preferredHeight()});
}

void RawImage::OnPopulateMesh(UiMesh& m) {
    if (const RectTransform* rt = rectTransform()) m.AddQuad(rt->rect(), uvRect, UiMesh::ToColor32(color));
}

void RawImage::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("texture", texture);
    f("uvRect", uvRect);
}

}  // namespace eng
