/*
 * Binds the body's two flags to their field names.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Fields.h"

namespace eng {

void Rigidbody::Reflect(Fields& f) {
    f("isKinematic", isKinematic);
    f("useGravity", useGravity);
}

}  // namespace eng
