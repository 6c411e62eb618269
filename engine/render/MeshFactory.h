#pragma once
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace eng {

// The built-in meshes, made once and shared, in the engine's usual sizes:
// "Cube" (1 m), "Sphere" (radius 0.5), "Capsule" (height 2, radius 0.5, along y),
// "Cylinder" (height 2, radius 0.5), "Cone" (height 1, base radius 0.5), "Plane" (10×10 on xz,
// facing up), "Quad" (1×1 on xy, facing -z), "Torus" (ring radius 0.5, tube 0.15, on xz),
// "RoundedBox" (1 m, corner radius 0.15). Other names are resource paths of JSON meshes
// {"vertices": [[x,y,z]...], "normals"?: [...], "uv"?: [[u,v]...], "indices": [...]}.
// Front faces: Cross(b − a, c − a) points out of the surface (clockwise seen from outside).
// The round primitives come with a coarse version (Mesh::coarse) of half the segments.
class MeshFactory {
public:
    static Mesh* Get(const std::string& name);
    // `coarse`: half the segments around (and along) the round primitives.
    static std::unique_ptr<Mesh> Make(const std::string& primitive, bool coarse = false);
    static bool IsPrimitive(const std::string& name);
    // Sphere, capsule, cylinder, cone and torus.
    static bool HasCoarse(const std::string& name);
};

}  // namespace eng
