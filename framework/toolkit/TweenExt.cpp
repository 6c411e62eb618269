/*
 * Builds jump tweens from one or two raised waypoints and the target. Each DOJump3D overload reads
 * the transform's position at the call, works out its waypoints and hands them to Run(), which
 * creates the path.
 */
#include "framework/toolkit/TweenExt.h"

#include "engine/tween/Tweens.h"

// The path starts where the transform stands.
eng::PathTween* TweenExt::Run(eng::Transform* transform, std::vector<eng::Vector3> points, float duration) {
    // A Catmull-Rom curve passes through its waypoints, so the jump really reaches the raised
    // points.
    eng::PathTween* t = eng::Tweens::Path(transform, std::move(points), duration, eng::PathType::CatmullRom);
    t->SetResolution(10);
    return t;
}

eng::PathTween* TweenExt::DOJump3D(eng::Transform* transform, const eng::Vector3& target, float jumpPower, float duration) {
    const eng::Vector3 from = transform->position();
    // From (0,0,0) to (4,0,0) with jumpPower 2, the middle point is (2,2,0).
    const eng::Vector3 mid = (from + target) * 0.5f + eng::Vector3{0, jumpPower, 0};
    return Run(transform, {mid, target}, duration);
}

eng::PathTween* TweenExt::DOJump3D(eng::Transform* transform, const eng::Vector3& target, float duration,
                                   const eng::Vector3& midPointOffset) {
    const eng::Vector3 from = transform->position();
    return Run(transform, {(from + target) * 0.5f + midPointOffset, target}, duration);
}

eng::PathTween* TweenExt::DOJump3D(eng::Transform* transform, const eng::Vector3& target, float duration,
                                   const eng::Vector3& midPointOffset1, const eng::Vector3& midPointOffset2) {
    const eng::Vector3 from = transform->position();
    const eng::Vector3 d = target - from;
    // Offsets are added to points on the straight line, so zero offsets give a straight path.
    return Run(transform, {from + d * (1.0f / 3.0f) + midPointOffset1, from + d * (2.0f / 3.0f) + midPointOffset2, target},
               duration);
}
