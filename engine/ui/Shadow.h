#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace eng {

// A copy of the graphic's mesh drawn beneath it, shifted by effectDistance, in effectColor.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    // Multiplies the copy's alpha by the graphic's own vertex alpha.
    bool useGraphicAlpha = true;

    void ModifyMesh(UiMesh& mesh) override;
    void Reflect(Fields& f) override;

protected:
    // Puts a shifted, recoloured copy of the first `count` vertices (and their triangles) below them.
    void AddCopy(UiMesh& mesh, size_t vertexCount, size_t indexCount, Vector2 offset) const;
};

}  // namespace eng
