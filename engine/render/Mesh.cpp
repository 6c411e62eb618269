/*
 * Derives a mesh's bounds and normals from its arrays and bumps the version that tells the
 * renderer to upload again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace eng {

void Mesh::MarkChanged() {
    if (vertices.empty()) {
        bounds_ = Bounds();
    } else {
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
    }
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in a shared vertex's normal. Indices must be in range here.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    ++version_;
}

}  // namespace eng
