/*
 * Looks the mesh name up through MeshFactory and caches the outcome, failures included, so an
 * unchanged bad name is neither retried nor logged again until the name changes.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/render/MeshFactory.h"

namespace eng {

Mesh* MeshFilter::sharedMesh() const {
    if (resolvedName_ != mesh) {
        resolvedName_ = mesh;
        try {
            resolved_ = MeshFactory::Get(mesh);
        } catch (const std::exception& e) {
            Debug::LogError("Mesh '" + mesh + "' of '" + name() + "': " + e.what());
            resolved_ = nullptr;
        }
    }
    return resolved_;
}

void MeshFilter::Reflect(Fields& f) { f("mesh", mesh); }

}  // namespace eng
