/*
 * Collects vertices and triangle indices for one graphic. The Add methods append, so several
 * shapes can share a mesh, and indices refer to positions in the vertices vector, which is why
 * Clear empties both together.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/UiDrawList.h"

namespace eng {

// Triangles of one graphic in its local rectangle space, before placement on the screen.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    static Color32 ToColor32(const Color& c) {
        // Clamps to 0..1, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        auto ch = [](float v) { return static_cast<uint8_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f); };
        return Color32{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    uint32_t AddVertex(Vector2 pos, Vector2 uv, Color32 c) {
        vertices.push_back({pos, uv, c});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // A quad from a position rectangle and a UV rectangle.
    void AddQuad(const Rect& pos, const Rect& uv, Color32 c) {
        // Corners run bottom left, top left, top right, bottom right; both triangles share the
        // diagonal from i to i + 2 and wind the same way, clockwise with y up.
        const uint32_t i = AddVertex(pos.min(), uv.min(), c);
        AddVertex({pos.xMin(), pos.yMax()}, {uv.xMin(), uv.yMax()}, c);
        AddVertex(pos.max(), uv.max(), c);
        AddVertex({pos.xMax(), pos.yMin()}, {uv.xMax(), uv.yMin()}, c);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i, i + 2, i + 3);
    }
    // Sum of the triangle areas (coverage checks).
    float Area() const {
        float a = 0.0f;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position,
                          r = vertices[indices[i + 2]].position;
            const float cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
            // The absolute value makes winding irrelevant, while overlapping triangles count
            // twice. A 4 by 3 quad gives 6 + 6 = 12.
            a += cross < 0 ? -cross * 0.5f : cross * 0.5f;
        }
        return a;
    }
};

}  // namespace eng
