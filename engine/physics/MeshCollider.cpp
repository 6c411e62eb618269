/*
 * Builds collision shapes from a named primitive or from given vertices and triangles. Geometry
 * picks and checks the source for both BuildShape and bounds. BuildShape then makes either a
 * convex hull or a triangle mesh with the scale baked into the points, and Key repeats the inputs
 * of that choice so that a change leads to a rebuild.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"

namespace eng {

namespace {

// Keeps the triangles alive as long as the shape that refers to them.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base class builds its tree from the triangles right here, so the mesh must be filled
    // before it is handed over. The base is constructed before mesh_, so m is still valid when
    // m.get() is read.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m) : btBvhTriangleMeshShape(m.get(), true), mesh_(std::move(m)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

void Box(std::vector<Vector3>& v, std::vector<int>& t) {
    v.clear();
    // The three low bits of i choose the sign on x, y and z. Corner 5 (binary 101) is (0.5, -0.5,
    // 0.5).
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    t = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

}  // namespace

// Replaces the contents of v and t when the name is known; otherwise returns false and leaves both
// untouched.
bool MeshCollider::Primitive(const std::string& name, std::vector<Vector3>& v, std::vector<int>& t) {
    if (name == "Cube") {
        Box(v, t);
    } else if (name == "Plane" || name == "Quad") {
        // Plane spans 10 by 10 units in xz, Quad 1 by 1 in xy. Their corners come in the same
        // order, so one index list serves both.
        const float h = name == "Plane" ? 5.0f : 0.5f;
        if (name == "Plane")
            v = {{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}};
        else
            v = {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}};
        t = {0, 2, 1, 1, 2, 3};
    } else if (name == "Cylinder") {
        constexpr int n = 16;
        v.clear();
        t.clear();
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / n;
            // Each step around the rim adds a bottom point at an even index and a top point at the
            // next odd one. The cap centres follow at 32 and 33.
            v.push_back({0.5f * std::sin(a), -1.0f, 0.5f * std::cos(a)});
            v.push_back({0.5f * std::sin(a), 1.0f, 0.5f * std::cos(a)});
        }
        v.push_back({0, -1, 0});
        v.push_back({0, 1, 0});
        const int bottom = 2 * n, top = 2 * n + 1;
        for (int i = 0; i < n; ++i) {
            // The modulo closes the ring: for i = 15, a is 30 and b wraps to 0. Each step adds two
            // side triangles and one for each cap, 64 in total.
            const int a = 2 * i, b = 2 * ((i + 1) % n);
            t.insert(t.end(), {a, a + 1, b, b, a + 1, b + 1, bottom, a, b, top, b + 1, a + 1});
        }
    } else {
        return false;
    }
    return true;
}

void MeshCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("mesh", mesh);
    f("vertices", vertices);
    f("triangles", triangles);
    f("convex", convex);
}

void MeshCollider::Geometry(std::vector<Vector3>& v, std::vector<int>& t) const {
    // A mesh name takes precedence over the vertices and triangles fields.
    if (!mesh.empty()) {
        if (!Primitive(mesh, v, t)) throw std::invalid_argument("MeshCollider: unknown primitive mesh \"" + mesh + "\"");
        return;
    }
    v = vertices;
    t = triangles;
    // BuildShape indexes the vertices without further checks, so bad indices have to be refused
    // here.
    if (t.size() % 3 != 0) throw std::invalid_argument("MeshCollider: triangle indices are not a multiple of 3");
    for (int i : t)
        if (i < 0 || static_cast<size_t>(i) >= v.size())
            throw std::invalid_argument("MeshCollider: triangle index " + std::to_string(i) + " is out of range");
}

Collider::ShapeKey MeshCollider::Key() const {
    const Vector3 s = AbsScale();
    // The geometry itself is hashed into one slot.
    float h = static_cast<float>(std::hash<std::string>{}(mesh) % 100003) + static_cast<float>(vertices.size()) * 7.0f +
              static_cast<float>(triangles.size()) * 13.0f;
    for (const auto& p : vertices) h += p.x * 3.0f + p.y * 5.0f + p.z * 11.0f;
    // The last slot repeats the hull condition from BuildShape, so gaining or losing a body
    // switches the kind of shape.
    return {s.x, s.y, s.z, center.x, center.y, center.z, h, convex || IsBody() ? 1.0f : 0.0f};
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape() const {
    std::vector<Vector3> v;
    std::vector<int> t;
    try {
        Geometry(v, t);
    } catch (const std::exception& e) {
        Debug::LogError(std::string(e.what()) + " on '" + name() + "'");
        // Geometry may have filled both lists before it threw. Once cleared, they lead to the
        // one-point hull below, so the collider still gets a shape.
        v.clear();
        t.clear();
    }
    const Vector3 s = AbsScale();
    if (convex || IsBody() || t.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The false argument puts off the bounding box update, which recalcLocalAabb then does
        // once for all points.
        for (const auto& p : v) hull->addPoint(bt::ToBt(Vector3::Scale(p, s)), false);
        if (v.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        // Bullet pads hulls with a collision margin; zero keeps the surface at the vertices.
        hull->setMargin(0.0f);
        return hull;
    }
    // addTriangle copies the corners, so v and t may go out of scope afterwards.
    auto tm = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        tm->addTriangle(bt::ToBt(Vector3::Scale(v[static_cast<size_t>(t[i])], s)),
                        bt::ToBt(Vector3::Scale(v[static_cast<size_t>(t[i + 1])], s)),
                        bt::ToBt(Vector3::Scale(v[static_cast<size_t>(t[i + 2])], s)));
    return std::make_unique<OwnedMeshShape>(std::move(tm));
}

Bounds MeshCollider::bounds() const {
    std::vector<Vector3> v;
    std::vector<int> t;
    try {
        Geometry(v, t);
    } catch (const std::exception&) {
        // Bad geometry gives an empty box at the object's position, without logging; BuildShape
        // reports the error.
        return Bounds(transform()->position(), Vector3::zero());
    }
    if (v.empty()) return Bounds(transform()->TransformPoint(center), Vector3::zero());
    // Starting from the first vertex instead of zero keeps the world origin out of the box when
    // the mesh lies far from it.
    Vector3 lo = transform()->TransformPoint(v[0] + center), hi = lo;
    for (const auto& p : v) {
        const Vector3 w = transform()->TransformPoint(p + center);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

}  // namespace eng
