#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace eng {

// Moves, turns or scales a transform directly (no per-frame function calls).
// Rotations tween Euler angles; each end angle is taken one whole turn up or down
// when that lies closer to the start angle, so plain targets go the short way round.
class TransformTween : public Tween {
public:
    enum class Property {
        Position,
        LocalPosition,
        PositionX,
        PositionY,
        PositionZ,
        LocalPositionX,
        LocalPositionY,
        LocalPositionZ,
        Rotation,
        LocalRotation,
        Scale,
    };

    Transform* transform() const { return transform_.get(); }
    Property property() const { return property_; }
    // Start and end as used (axis tweens keep their value in x); valid once started.
    const Vector3& StartValue() const { return start_; }
    const Vector3& EndValue() const { return end_; }

protected:
    friend class TweenManager;
    TransformTween(Transform* t, Property p, Vector3 end, float duration);

    void Startup() override;
    void Apply(float eased, int loop) override;
    bool TargetAlive() const override {
        return transform_.get() && (TargetIs(transform_.raw()) || Tween::TargetAlive());
    }

private:
    Vector3 Read() const;
    // 0, 1 or 2 for the single-axis moves.
    size_t Axis() const;

    Ref<Transform> transform_;
    Property property_;
    Vector3 start_;
    Vector3 end_;
    Vector3 change_;
};

}  // namespace eng
