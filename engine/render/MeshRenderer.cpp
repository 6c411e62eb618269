/*
 * Keeps the shared list of enabled renderers, which the enable and disable hooks maintain without
 * owning its entries, and works out world bounds from the mesh that the object's MeshFilter
 * resolves.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace eng {

namespace {
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Renderers(); }
void MeshRenderer::OnEngineEnable() { Renderers().push_back(this); }
void MeshRenderer::OnEngineDisable() { std::erase(Renderers(), this); }

Bounds MeshRenderer::bounds() const {
    const MeshFilter* mf = GetComponent<MeshFilter>();
    const Mesh* mesh = mf ? mf->sharedMesh() : nullptr;
    const Transform* t = transform();
    if (!mesh) return Bounds(t->position(), Vector3{});
    // The eight corners of the local box, taken to world space.
    const Bounds local = mesh->bounds();
    const Matrix4x4& m = t->localToWorldMatrix();
    // The inverted infinities let the first corner set both ends. All eight corners are needed
    // because rotation can make any of them the outermost: a 1 m cube turned 45° about y spans
    // about 1.41 m in x and z.
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner = local.center + Vector3{(i & 1) ? local.extents.x : -local.extents.x,
                                                      (i & 2) ? local.extents.y : -local.extents.y,
                                                      (i & 4) ? local.extents.z : -local.extents.z};
        const Vector3 w = m.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    // The second argument is the full size, not the half size that extents holds.
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

void MeshRenderer::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    f("material", material);
    f("castShadows", castShadows);
    f("receiveShadows", receiveShadows);
}

}  // namespace eng
