#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Bounds bounds() const override;
    void Reflect(Fields& f) override;
    // Radius in the world (the largest scale axis counts).
    float WorldRadius() const;

protected:
    ShapeKey Key() const override;
    std::unique_ptr<btCollisionShape> BuildShape() const override;
};

}  // namespace eng
