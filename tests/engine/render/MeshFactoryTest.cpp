/*
 * Checks the built-in meshes by geometry instead of by exact vertex lists, so their tessellation
 * may change while size, volume and facing may not. Each primitive is fetched by name and queued
 * together with its coarse version, if it has one, and both go through the same checks. The signed
 * volume ties the pieces together, since wrong winding would turn it negative and a hole would
 * usually spoil its value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/MeshFactory.h"

using namespace eng;

namespace {

constexpr float kPi = 3.14159265f;

// Signed volume by the divergence theorem: positive when Cross(b − a, c − a) points out.
float SignedVolume(const Mesh& m) {
    double v = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        // The volume of the tetrahedron between the origin and the triangle. For the unit points
        // on x, y and z it is 1/6; triangles facing the origin count negative, so the parts
        // outside the mesh cancel.
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

TEST(MeshFactoryTest, PrimitivesHaveTheirSizesAndVolumesAndFaceOutwards) {
    // Volumes are those of the ideal shapes. The capsule, for example, is a cylinder of radius 0.5
    // and height 1 plus a sphere of that radius: 0.785 + 0.524 = 1.309.
    struct Case {
        const char* name;
        Vector3 size;
        float volume;  // < 0: open surface, not checked
    } cases[] = {
        {"Cube", {1, 1, 1}, 1.0f},
        {"Sphere", {1, 1, 1}, kPi / 6.0f},
        {"Capsule", {1, 2, 1}, kPi * 0.25f + kPi / 6.0f},
        {"Cylinder", {1, 2, 1}, kPi * 0.25f * 2.0f},
        {"Cone", {1, 1, 1}, kPi * 0.25f / 3.0f},
        {"Torus", {1.3f, 0.3f, 1.3f}, 2.0f * kPi * kPi * 0.5f * 0.15f * 0.15f},
        {"RoundedBox", {1, 1, 1}, 0.343f + 6 * 0.49f * 0.15f + 3 * kPi * 0.0225f * 0.7f + 4.0f / 3.0f * kPi * 0.003375f},
        {"Plane", {10, 0, 10}, -1.0f},
        {"Quad", {1, 1, 0}, -1.0f},
    };
    // Each primitive and its coarse version: same size and shape, fewer triangles.
    std::vector<std::pair<const Case*, const Mesh*>> meshes;
    for (const Case& c : cases) {
        const Mesh* m = MeshFactory::Get(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        meshes.emplace_back(&c, m);
        EXPECT_EQ(m->coarse != nullptr, MeshFactory::HasCoarse(c.name)) << c.name;
        if (m->coarse) {
            EXPECT_LE(m->coarse->indices.size() * 2, m->indices.size()) << c.name;
            meshes.emplace_back(&c, m->coarse);
        }
    }
    for (const auto& [cp, m] : meshes) {
        const Case& c = *cp;
        // Get returns the same shared mesh each time, so a different pointer means the coarse one.
        const bool coarse = m != MeshFactory::Get(c.name);
        SCOPED_TRACE(std::string(c.name) + (coarse ? " (coarse)" : ""));
        EXPECT_EQ(m->vertices.size(), m->normals.size());
        EXPECT_EQ(m->vertices.size(), m->uv.size());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        for (uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
        const Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(m->bounds().center.magnitude(), 0.0f, 1e-3f);
        if (c.volume > 0.0f) {
            // Flat facets only approximate a curved surface, so the coarse mesh is allowed 10
            // percent and the fine one 4.
            EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * (coarse ? 0.1f : 0.04f));
        }
        // Every triangle faces the way its normals do, and normals are unit length.
        int against = 0;
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const uint32_t a = m->indices[i], b = m->indices[i + 1], cc = m->indices[i + 2];
            const Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[cc] - m->vertices[a]);
            // The sum of the corner normals stands for the intended direction; a negative product
            // means the triangle is wound backwards.
            if (Vector3::Dot(face, m->normals[a] + m->normals[b] + m->normals[cc]) < 0.0f) ++against;
        }
        EXPECT_EQ(against, 0);
        for (const Vector3& n : m->normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
    }
}

TEST(MeshFactoryTest, FlatPrimitivesFaceTheDocumentedWay) {
    const Mesh* plane = MeshFactory::Get("Plane");
    for (const Vector3& n : plane->normals) EXPECT_GT(n.y, 0.99f);
    const Mesh* quad = MeshFactory::Get("Quad");
    for (const Vector3& n : quad->normals) EXPECT_LT(n.z, -0.99f);
    EXPECT_FALSE(MeshFactory::IsPrimitive("Maps/SomeMesh"));
    EXPECT_EQ(MeshFactory::Get("Cube"), MeshFactory::Get("Cube"));  // shared
}

}  // namespace
