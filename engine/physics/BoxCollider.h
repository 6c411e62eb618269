/*
 * A box around center, with size in local units before the scale of the object is applied.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vector3 size{1.0f, 1.0f, 1.0f};

    Bounds bounds() const override;
    void Reflect(Fields& f) override;

protected:
    ShapeKey Key() const override;
    std::unique_ptr<btCollisionShape> BuildShape() const override;
};

}  // namespace eng
