#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace eng {

class Collider;
class GameObject;
class Transform;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    // Points away from the other collider, towards the one receiving the report.
    Vector3 normal;
    float separation = 0.0f;
};

// A solid contact as reported to OnCollisionEnter/Exit: the other party and where they touch.
class Collision {
public:
    Collider* collider = nullptr;  // the other collider
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace eng
