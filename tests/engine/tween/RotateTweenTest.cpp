/*
 * Checks which way and how far rotation tweens turn, and in which space. Absolute targets are
 * first moved by at most one whole turn on each axis, relative ones are applied in full, and world
 * and local versions differ under a turned parent. Results are compared as angles between
 * quaternions, so Euler angles a full turn apart count as equal.
 */
#include "TweenFixture.h"
#include "engine/math/Quaternion.h"

using eng::Ease;
using eng::Quaternion;
using eng::Tweens;
using eng::Vector3;

namespace {

class RotateTween : public TweenFixture {};

TEST_F(RotateTween, EachAxisTakesTheNearestTurnOfItsTarget) {
    struct Case {
        Vector3 start;
        Vector3 end;
        Vector3 atQuarter;  // of a linear tween
        Vector3 final;
    };
    // The quarter-way value shows the direction; the final one cannot. From 350 to 10 the tween
    // turns +20, so it stands at 355 after a quarter. For -1000, one added turn gives -640 and a
    // quarter of -160, while reducing fully to 80 would give 20, though both end in the same pose.
    const Case cases[] = {
        {{0, 350, 0}, {0, 10, 0}, {0, 355, 0}, {0, 10, 0}},    // across 0 the short way
        {{0, 10, 0}, {0, 350, 0}, {0, 5, 0}, {0, 350, 0}},     // and back
        {{0, 0, 0}, {0, -170, 0}, {0, -42.5f, 0}, {0, 190, 0}},
        // A far target loses one whole turn only: 0 → -1000 runs to -640.
        {{0, 0, 0}, {0, 0, -1000}, {0, 0, -160}, {0, 0, -640}},
    };
    for (const Case& c : cases) {
        eng::Transform* t = NewObject();
        t->SetEulerAngles(c.start);
        Tweens::Rotate(t, c.end, 1.0f)->SetEase(Ease::Linear);
        Frames(25, 0.01f);
        EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(c.atQuarter)), 0.05f)
            << c.start.y << " → " << c.end.y << " / " << c.end.z;
        Frames(75, 0.01f);
        EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(c.final)), 0.01f);
        Tweens::KillAll();
    }
}

TEST_F(RotateTween, WorldAndLocalUnderATurnedParent) {
    eng::Transform* parent = NewObject("Rig");
    parent->SetEulerAngles({0, 90, 0});
    eng::Transform* world = eng::GameObject::Create("World", parent)->transform();
    eng::Transform* local = eng::GameObject::Create("Local", parent)->transform();
    // Under a parent turned by 90, the world target leaves the child at yaw 45, while the local
    // one adds to the parent's and ends at 135.
    Tweens::Rotate(world, {0, 45, 0}, 0.5f);
    Tweens::RotateLocal(local, {0, 45, 0}, 0.5f);
    Frames(5);
    EXPECT_LT(Quaternion::Angle(world->rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
    EXPECT_LT(Quaternion::Angle(local->rotation(), Quaternion::Euler(0, 135, 0)), 0.01f);
}

TEST_F(RotateTween, RelativeRotationAddsToTheStart) {
    eng::Transform* t = NewObject();
    t->SetEulerAngles({0, 30, 0});
    // Both turns must survive: at 0.625 s, 720 degrees gives 450, whereas dropping one turn would
    // give only 225.
    Tweens::Rotate(t, {0, 720, 0}, 1.0f)->SetRelative()->SetEase(Ease::Linear);
    Frames(5, 0.125f);  // 0.625 s: 450 degrees turned
    EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 30 + 450, 0)), 0.05f);
}

}  // namespace
