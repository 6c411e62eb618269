#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/PathTween.h"

// Jumps along a curved path (diamonds flying, pick-ups hopping).
class TweenExt {
public:
    // Current position → midpoint raised by jumpPower → target.
    static eng::PathTween* DOJump3D(eng::Transform* transform, const eng::Vector3& target, float jumpPower, float duration);
    // Current position → midpoint + offset → target.
    static eng::PathTween* DOJump3D(eng::Transform* transform, const eng::Vector3& target, float duration,
                                    const eng::Vector3& midPointOffset);
    // Current position → one third + offset1 → two thirds + offset2 → target.
    static eng::PathTween* DOJump3D(eng::Transform* transform, const eng::Vector3& target, float duration,
                                    const eng::Vector3& midPointOffset1, const eng::Vector3& midPointOffset2);

private:
    static eng::PathTween* Run(eng::Transform* transform, std::vector<eng::Vector3> points, float duration);
};
