#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

// A triangle mesh, given as vertices and triangle indices or by a primitive name
// ("Cube", "Plane", "Quad", "Cylinder"; sized like the renderer's primitives).
// A convex mesh collides as the hull of its vertices; bodies always use the hull.
class MeshCollider : public Collider {
public:
    std::string mesh;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool convex = false;

    Bounds bounds() const override;
    void Reflect(Fields& f) override;

    // The geometry in use (the primitive's when `mesh` names one). Throws on bad indices.
    void Geometry(std::vector<Vector3>& v, std::vector<int>& t) const;
    static bool Primitive(const std::string& name, std::vector<Vector3>& v, std::vector<int>& t);

protected:
    ShapeKey Key() const override;
    std::unique_ptr<btCollisionShape> BuildShape() const override;
};

}  // namespace eng
