#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace eng {

// Draws the MeshFilter's mesh of its object with a material of its own.
class MeshRenderer : public Behaviour {
public:
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // World-space bounds of the drawn mesh (empty at the object's position without a mesh).
    Bounds bounds() const;
    bool isVisible() const { return isActiveAndEnabled(); }
    void Reflect(Fields& f) override;

    // Every enabled renderer, in the order they were enabled.
    static const std::vector<MeshRenderer*>& allRenderers();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
};

}  // namespace eng
