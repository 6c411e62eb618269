#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Texture;
class Tween;

// Something a canvas draws: a colour, whether it catches the pointer, and a material whose
// shader is "UI/Default" or "UI/Grayscale". Its mesh is built in local space and cached until
// something that shapes it changes.
class Graphic : public UIBehaviour {
public:
    Graphic();
    ~Graphic() override;

    Color color = Color::white();
    bool raycastTarget = true;
    Material material;

    void SetColor(const Color& c);
    void SetMaterial(const Material& m);
    UiShader shader() const;
    // The picture drawn; null draws plain colour.
    virtual const Texture* mainTexture() const { return nullptr; }

    // Multiplies the colour without changing it (button tints); fades over `duration` seconds.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true);
    Color tint() const { return tint_; }

    // The shape changed: rebuild the mesh before the next draw.
    void SetVerticesDirty();
    // The mesh in local space, rebuilt when dirty.
    const UiMesh& mesh();
    // Places the mesh on the screen and adds it to a draw list.
    void Emit(UiDrawList& list, float alpha, const Rect* clip);
    // Whether a screen point lies on this graphic.
    virtual bool Raycast(Vector2 screen) const;

    // Sizes the content would like (layout groups, content size fitters).
    virtual float preferredWidth() { return 0.0f; }
    virtual float preferredHeight() { return 0.0f; }

    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    void OnTransformParentChanged() override;
    void Reflect(Fields& f) override;

protected:
    // Fills the mesh in local space; the default is a plain quad over the rectangle.
    virtual void OnPopulateMesh(UiMesh& m);

private:
    UiMesh mesh_;
    UiMesh placed_;
    bool meshDirty_ = true;
    Color tint_ = Color::white();
    Ref<Tween> tintTween_;
};

}  // namespace eng
