#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace eng {

// Which mesh an object draws: a built-in primitive name ("Cube", "Sphere"...) or the
// resource path of a JSON mesh (see MeshFactory).
class MeshFilter : public Component {
public:
    std::string mesh = "Cube";

    // The mesh, resolved on first use; null (with one error line) when it can't be made.
    Mesh* sharedMesh() const;
    void Reflect(Fields& f) override;

private:
    mutable std::string resolvedName_;
    mutable Mesh* resolved_ = nullptr;
};

}  // namespace eng
