/*
 * Builds the primitive meshes from formulas, reads other meshes from JSON, and caches both by
 * name. Get is the entry: on a miss it sends primitive names to Make and the rest to FromJson,
 * then links a coarse twin to the round shapes. Make describes each shape as grids and discs added
 * to one Builder, whose Finish settles the winding and hands over the mesh. Callers share the
 * cached mesh, so an edit to it shows wherever that name is used.
 */
#include "engine/render/MeshFactory.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects the parts of one mesh. Grid and Disc can be called repeatedly and append to the same
// arrays; Finish moves the arrays out, so a Builder serves for a single mesh.
struct Builder {
    Mesh m;
    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Rows × columns grid of a parametric surface; f(u, v) gives position and normal.
    template <class F>
    void Grid(int rows, int cols, F f) {
        // Indices count from here, so a grid added after other parts refers to its own vertices.
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        // There is one more vertex than cells each way. On a closed surface the last column
        // repeats the first one's positions but has u = 1 instead of 0, so the texture doesn't run
        // backwards across the seam.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(cols);
                const float v = static_cast<float>(r) / static_cast<float>(rows);
                Vector3 p, n;
                f(u, v, p, n);
                Add(p, n, {u, v});
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // With 24 columns a row holds 25 vertices, so the cell at r = 1, c = 2 starts at
                // 27 and its quad is 27, 28, 53, 52.
                const uint32_t i = base + static_cast<uint32_t>(r * (cols + 1) + c);
                Quad(i, i + 1, i + static_cast<uint32_t>(cols) + 2, i + static_cast<uint32_t>(cols) + 1);
            }
    }
    void Disc(float y, float radius, bool up, int segments) {
        const Vector3 n{0, up ? 1.0f : -1.0f, 0};
        const uint32_t centre = Add({0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(m.vertices.size());
        // The rim's first point is added again at the end, so the last triangle needs no
        // wrap-around index.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Add({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int i = 0; i < segments; ++i) Tri(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
    }
    // Puts every triangle's winding on the outward side of its vertex normals.
    std::unique_ptr<Mesh> Finish() {
        // Grid and Disc can therefore emit triangles in either order, as long as the normals point
        // outward. Swapping two corners reverses the winding. Where grid vertices coincide, as at
        // the cone's tip, a triangle has no area, the dot product is 0 and it stays as it is.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            uint32_t& a = m.indices[i];
            uint32_t& b = m.indices[i + 1];
            uint32_t& c = m.indices[i + 2];
            const Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
            const Vector3 avg = m.normals[a] + m.normals[b] + m.normals[c];
            if (Vector3::Dot(face, avg) < 0.0f) std::swap(b, c);
        }
        auto out = std::make_unique<Mesh>();
        out->vertices = std::move(m.vertices);
        out->normals = std::move(m.normals);
        out->uv = std::move(m.uv);
        out->indices = std::move(m.indices);
        out->MarkChanged();
        return out;
    }
};

// Lays one grid on each of the six faces, sharing no vertices between them. `radius` must not
// exceed the smallest half extent, or the inner box turns negative and the clamp limits swap.
void Box(Builder& b, Vector3 half, float radius, int segments) {
    // A rounded box is a box whose vertices are pushed out from an inner box by `radius`.
    const Vector3 inner{half.x - radius, half.y - radius, half.z - radius};
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two axes spanning the face.
        const Vector3 t1 = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 t2 = Vector3::Cross(n, t1);
        b.Grid(segments, segments, [&](float u, float v, Vector3& p, Vector3& nn) {
            const Vector3 onCube = n + t1 * (u * 2.0f - 1.0f) + t2 * (v * 2.0f - 1.0f);
            if (radius <= 0.0f) {
                p = Vector3{onCube.x * half.x, onCube.y * half.y, onCube.z * half.z};
                nn = n;
                return;
            }
            // With half 0.5 and radius 0.15 the inner box reaches 0.35. A face point (0.5, 0.33,
            // 0) clamps to (0.35, 0.33, 0) and stays put with a straight normal; the corner (0.5,
            // 0.5, 0.5) is pulled in to about 0.437 on each axis with a diagonal normal.
            const Vector3 clamped{Mathf::Clamp(onCube.x * half.x, -inner.x, inner.x), Mathf::Clamp(onCube.y * half.y, -inner.y, inner.y),
                                  Mathf::Clamp(onCube.z * half.z, -inner.z, inner.z)};
            const Vector3 raw{onCube.x * half.x, onCube.y * half.y, onCube.z * half.z};
            Vector3 dir = raw - clamped;
            dir = dir.sqrMagnitude() > 1e-12f ? dir.normalized() : n;
            p = clamped + dir * radius;
            nn = dir;
        });
    }
}

// Reads a mesh resource, throwing ContentError if vertices or indices are missing, malformed or
// out of range. Unlike Finish it keeps the winding as written.
std::unique_ptr<Mesh> FromJson(const std::string& path) {
    const auto j = Resources::ReadJson(path);
    const std::string file = path + ".json";
    auto mesh = std::make_unique<Mesh>();
    if (!j.contains("vertices") || !j["vertices"].is_array()) throw ContentError(file, "vertices", "expected [[x, y, z], ...]");
    if (!j.contains("indices") || !j["indices"].is_array()) throw ContentError(file, "indices", "expected [i, j, k, ...]");
    for (const auto& v : j["vertices"]) {
        if (!v.is_array() || v.size() != 3) throw ContentError(file, "vertices", "expected [x, y, z]");
        mesh->vertices.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    }
    for (const auto& i : j["indices"]) {
        // Read as a signed 64-bit number so that -1 is rejected below instead of wrapping to a
        // huge unsigned index.
        const auto idx = i.get<int64_t>();
        if (idx < 0 || idx >= static_cast<int64_t>(mesh->vertices.size())) throw ContentError(file, "indices", "index out of range");
        mesh->indices.push_back(static_cast<uint32_t>(idx));
    }
    if (mesh->indices.size() % 3 != 0) throw ContentError(file, "indices", "expected a multiple of 3");
    if (j.contains("uv"))
        for (const auto& t : j["uv"]) mesh->uv.push_back({t[0].get<float>(), t[1].get<float>()});
    // Makes the array match the vertices one to one, whatever its length in the content; extra
    // entries are dropped.
    mesh->uv.resize(mesh->vertices.size());
    if (j.contains("normals")) {
        for (const auto& n : j["normals"]) mesh->normals.push_back({n[0].get<float>(), n[1].get<float>(), n[2].get<float>()});
        mesh->normals.resize(mesh->vertices.size());
    } else {
        mesh->RecalculateNormals();
    }
    // Comes after the last edit, because the bounds are computed from the finished arrays.
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

// Each name here needs a branch in Make; otherwise Make returns null, and Get would cache that.
bool MeshFactory::IsPrimitive(const std::string& n) {
    return n == "Cube" || n == "Sphere" || n == "Capsule" || n == "Cylinder" || n == "Cone" || n == "Plane" || n == "Quad" ||
           n == "Torus" || n == "RoundedBox";
}

// These are the shapes whose branch in Make uses `seg`; for others a coarse version would have
// just as many triangles.
bool MeshFactory::HasCoarse(const std::string& n) {
    return n == "Sphere" || n == "Capsule" || n == "Cylinder" || n == "Cone" || n == "Torus";
}

std::unique_ptr<Mesh> MeshFactory::Make(const std::string& name, bool coarse) {
    Builder b;
    // Halving this takes the sphere from 16 × 24 cells (768 triangles) to 10 × 12 (240).
    const int seg = coarse && HasCoarse(name) ? 12 : 24;
    if (name == "Cube") {
        Box(b, {0.5f, 0.5f, 0.5f}, 0.0f, 1);
    } else if (name == "RoundedBox") {
        Box(b, {0.5f, 0.5f, 0.5f}, 0.15f, 6);
    } else if (name == "Sphere") {
        // v runs from the bottom pole to the top one and u around the y axis, starting at +z.
        b.Grid(seg / 2 + 4, seg, [](float u, float v, Vector3& p, Vector3& n) {
            const float th = u * 2.0f * kPi, ph = v * kPi;
            n = Vector3{std::sin(ph) * std::sin(th), -std::cos(ph), std::sin(ph) * std::cos(th)};
            p = n * 0.5f;
        });
    } else if (name == "Capsule") {
        // Two hemispheres joined by a cylinder; v runs bottom to top.
        b.Grid(seg, seg, [](float u, float v, Vector3& p, Vector3& n) {
            const float th = u * 2.0f * kPi;
            float ph, y;
            // Each cap is half of a sphere of radius 0.5, shifted down or up by 0.5, for a total
            // height of 2. With 24 rows, row 11 is the last at y = -0.5 and row 12 the first at
            // 0.5, so the single row of quads between them forms the side.
            if (v < 0.5f) {
                ph = v * kPi;  // 0..pi/2 over the bottom cap
                y = -0.5f;
            } else {
                ph = v * kPi;  // pi/2..pi over the top cap
                y = 0.5f;
            }
            n = Vector3{std::sin(ph) * std::sin(th), -std::cos(ph), std::sin(ph) * std::cos(th)};
            p = n * 0.5f + Vector3{0, y, 0};
        });
    } else if (name == "Cylinder") {
        b.Grid(1, seg, [](float u, float v, Vector3& p, Vector3& n) {
            const float th = u * 2.0f * kPi;
            n = Vector3{std::sin(th), 0, std::cos(th)};
            p = Vector3{n.x * 0.5f, v * 2.0f - 1.0f, n.z * 0.5f};
        });
        // The caps bring their own rim vertices with vertical normals, which keeps the edge sharp
        // against the side's horizontal ones.
        b.Disc(1.0f, 0.5f, true, seg);
        b.Disc(-1.0f, 0.5f, false, seg);
    } else if (name == "Cone") {
        const float slope = 0.5f / std::sqrt(1.0f + 0.25f);
        b.Grid(1, seg, [slope](float u, float v, Vector3& p, Vector3& n) {
            const float th = u * 2.0f * kPi;
            const float r = 0.5f * (1.0f - v);
            p = Vector3{std::sin(th) * r, v - 0.5f, std::cos(th) * r};
            n = Vector3{std::sin(th), slope, std::cos(th)}.normalized();
        });
        b.Disc(-0.5f, 0.5f, false, seg);
    } else if (name == "Plane") {
        b.Grid(10, 10, [](float u, float v, Vector3& p, Vector3& n) {
            p = Vector3{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f};
            n = Vector3{0, 1, 0};
        });
    } else if (name == "Quad") {
        b.Grid(1, 1, [](float u, float v, Vector3& p, Vector3& n) {
            p = Vector3{u - 0.5f, v - 0.5f, 0};
            n = Vector3{0, 0, -1};
        });
    } else if (name == "Torus") {
        b.Grid(seg == 24 ? 16 : 12, seg * 2, [](float u, float v, Vector3& p, Vector3& n) {
            const float th = u * 2.0f * kPi, ph = v * 2.0f * kPi;
            const Vector3 ring{std::sin(th), 0, std::cos(th)};
            n = ring * std::cos(ph) + Vector3{0, std::sin(ph), 0};
            // The ring has radius 0.5 and the tube 0.15, so the torus spans 0.35 to 0.65 from the
            // axis.
            p = ring * 0.5f + n * 0.15f;
        });
    } else {
        return nullptr;
    }
    auto mesh = b.Finish();
    mesh->SetName(coarse && HasCoarse(name) ? name + " (coarse)" : name);
    return mesh;
}

Mesh* MeshFactory::Get(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Mesh>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();
    // Mesh::coarse doesn't own its target, so the coarse meshes are kept here. The vector may grow
    // and move its pointers, but the meshes themselves stay where they are.
    static std::vector<std::unique_ptr<Mesh>> coarseMeshes;
    // If FromJson throws, nothing has been cached and the next call tries again.
    std::unique_ptr<Mesh> made = IsPrimitive(name) ? Make(name) : FromJson(name);
    if (HasCoarse(name)) {
        coarseMeshes.push_back(Make(name, true));
        made->coarse = coarseMeshes.back().get();
    }
    Mesh* raw = made.get();
    cache.emplace(name, std::move(made));
    return raw;
}

}  // namespace eng
