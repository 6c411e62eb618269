#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

// Triangles with positions, normals and texture coordinates (counter-clockwise seen from
// outside in this left-handed world... the renderer culls by its own convention).
class Mesh : public Object {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;

    Bounds bounds() const { return bounds_; }
    // Recomputes the bounds and marks the mesh for upload; call after editing the arrays.
    void MarkChanged();
    void RecalculateNormals();
    uint32_t version() const { return version_; }

    // The same shape with fewer triangles, drawn instead where the mesh covers few pixels
    // and into the shadow map; null when there is none. Not owned.
    const Mesh* coarse = nullptr;

    // Renderer-side handle (owned by the renderer).
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;

private:
    Bounds bounds_;
    uint32_t version_ = 1;
};

}  // namespace eng
