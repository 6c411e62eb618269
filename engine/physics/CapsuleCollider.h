#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Bounds bounds() const override;
    void Reflect(Fields& f) override;

    // Radius and full height in the world.
    static void WorldSize(float radius, float height, int direction, const Vector3& absScale, float& r, float& h);

protected:
    ShapeKey Key() const override;
    std::unique_ptr<btCollisionShape> BuildShape() const override;
};

}  // namespace eng
