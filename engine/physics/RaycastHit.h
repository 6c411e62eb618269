#pragma once
#include "engine/math/Vector3.h"

namespace eng {

class Collider;
class Transform;

// What a ray cast found.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    Transform* transform() const;
};

}  // namespace eng
