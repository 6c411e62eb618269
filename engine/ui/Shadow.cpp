#include "engine/ui/Shadow.h"

#include "engine/core/Fields.h"

namespace eng {

void Shadow::AddCopy(UiMesh& mesh, size_t vertexCount, size_t indexCount, Vector2 offset) const {
    // Copies go first so they are drawn beneath the original.
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    std::vector<UiVertex> verts(mesh.vertices.begin(), mesh.vertices.begin() + static_cast<long>(vertexCount));
    const Color32 c = UiMesh::ToColor32(effectColor);
    for (auto& v : verts) {
        v.position = v.position + offset;
        const uint8_t a = useGraphicAlpha ? static_cast<uint8_t>(c.a * v.color.a / 255) : c.a;
        v.color = Color32{c.r, c.g, c.b, a};
    }
    mesh.vertices.insert(mesh.vertices.end(), verts.begin(), verts.end());
    // The original's triangles are always the last ones (earlier copies were put in front).
    std::vector<uint32_t> tris(mesh.indices.end() - static_cast<long>(indexCount), mesh.indices.end());
    for (auto& i : tris) i += base;  // originals index the first vertices
    mesh.indices.insert(mesh.indices.begin(), tris.begin(), tris.end());
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    if (mesh.vertices.empty()) return;
    AddCopy(mesh, mesh.vertices.size(), mesh.indices.size(), effectDistance);
}

void Shadow::Reflect(Fields& f) {
    BaseMeshEffect::Reflect(f);
    f("effectColor", effectColor);
    f("effectDistance", effectDistance);
    f("useGraphicAlpha", useGraphicAlpha);
    if (!f.writing()) GraphicDirty();
}

}  // namespace eng
