/*
 * Caches a mesh in local space and turns it into screen triangles on demand. Changes of shape or
 * colour set a dirty flag, while material and tint changes only mark the canvas. Emit pulls the
 * mesh through mesh(), which rebuilds it when dirty: OnPopulateMesh fills it, then enabled mesh
 * effects alter it. Transformed and tinted vertices go to a second buffer, so a fade or a move
 * needs no rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Graphic::Graphic() { material.shader = "UI/Default"; }

// The tween's callbacks hold a raw this, so it has to stop before the object goes.
Graphic::~Graphic() {
    if (Tween* t = tintTween_.get()) t->Kill();
}

void Graphic::SetColor(const Color& c) {
    if (c == color) return;
    color = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(const Material& m) {
    material = m;
    MarkCanvasDirty();
}

UiShader Graphic::shader() const { return material.shader == "UI/Grayscale" ? UiShader::Grayscale : UiShader::Default; }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
    // A fade still running would keep writing tint_, so it stops before the new value or tween
    // takes over.
    if (Tween* t = tintTween_.get()) t->Kill();
    tintTween_ = nullptr;
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        tint_ = target;
        MarkCanvasDirty();
        return;
    }
    Tween* t = Tweens::To([this] { return tint_; },
                          [this](Color c) {
                              tint_ = c;
                              MarkCanvasDirty();
                          },
                          target, duration);
    t->SetEase(Ease::Linear)->SetUpdate(ignoreTimeScale)->SetTarget(this);
    tintTween_ = t;
}

void Graphic::SetVerticesDirty() {
    meshDirty_ = true;
    MarkCanvasDirty();
}

const UiMesh& Graphic::mesh() {
    if (meshDirty_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        // Each effect works on what the one before it left, so their order shapes the result.
        for (auto* e : GetComponents<BaseMeshEffect>())
            if (e->enabled()) e->ModifyMesh(mesh_);
        meshDirty_ = false;
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(UiMesh& m) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    m.AddQuad(rt->rect(), Rect{0, 0, 1, 1}, UiMesh::ToColor32(color));
}

void Graphic::Emit(UiDrawList& list, float alpha, const Rect* clip) {
    const UiMesh& local = mesh();
    if (local.indices.empty()) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    placed_.vertices.resize(local.vertices.size());
    // A tint alpha of 0.5 with an alpha argument of 0.5 gives 0.25; exact white skips the colour
    // conversion per vertex.
    const Color mul{tint_.r, tint_.g, tint_.b, tint_.a * alpha};
    const bool plain = mul == Color::white();
    bool seen = false;
    for (size_t i = 0; i < local.vertices.size(); ++i) {
        const UiVertex& v = local.vertices[i];
        const Vector3 p = m.MultiplyPoint3x4(Vector3{v.position.x, v.position.y, 0.0f});
        UiVertex& out = placed_.vertices[i];
        out.position = Vector2{p.x, p.y};
        out.uv = v.uv;
        out.color = plain ? v.color : UiMesh::ToColor32(Color::Scale(Color(v.color), mul));
        seen = seen || out.color.a > 0;
    }
    // Wholly transparent (a touch area, a faded-out panel): it would blend every pixel it
    // covers to what it was.
    if (!seen) return;
    list.AddTriangles(mainTexture(), shader(), clip, placed_.vertices.data(), placed_.vertices.size(), local.indices.data(),
                      local.indices.size());
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    SetVerticesDirty();
}

void Graphic::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("color", color);
    f("raycastTarget", raycastTarget);
    f("material", material);
    // Reading writes the fields directly, past the setters, so the mesh is marked here.
    if (!f.writing()) SetVerticesDirty();
}

}  // namespace eng
