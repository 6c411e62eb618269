/*
 * Animates one Transform property by adding a scaled change to a start value. Startup takes the
 * start from Read and fixes end_ and change_ once; Apply then computes the value for an update and
 * writes it back. Single-axis moves carry their number in x of these vectors, and Axis tells which
 * component of the position it belongs to.
 */
#include "engine/tween/TransformTween.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace eng {

namespace {

// Of end and the angles one turn either side of it, the one closest to start.
float NearestTurn(float start, float end) {
    // From 350 to 10 the candidates are -350 and 370, and 370 wins at 20 degrees away. On a tie,
    // as from 0 to 180, end is kept.
    float best = end;
    for (float candidate : {end - 360.0f, end + 360.0f})
        if (Mathf::Abs(candidate - start) < Mathf::Abs(best - start)) best = candidate;
    return best;
}

}  // namespace

TransformTween::TransformTween(Transform* t, Property p, Vector3 end, float duration)
    : Tween(duration), transform_(t), property_(p), end_(end) {
    SetTarget(t);
}

// Relies on the enum order: X, Y and Z in a row, with the local block after the world one.
// LocalPositionZ gives 7 - 5 = 2.
size_t TransformTween::Axis() const {
    const int base = property_ >= Property::LocalPositionX ? static_cast<int>(Property::LocalPositionX)
                                                           : static_cast<int>(Property::PositionX);
    return static_cast<size_t>(static_cast<int>(property_) - base);
}

Vector3 TransformTween::Read() const {
    const Transform* t = transform_.get();
    switch (property_) {
        case Property::Position: return t->position();
        case Property::LocalPosition: return t->localPosition();
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ: return {t->position()[Axis()], 0.0f, 0.0f};
        case Property::LocalPositionX:
        case Property::LocalPositionY:
        case Property::LocalPositionZ: return {t->localPosition()[Axis()], 0.0f, 0.0f};
        case Property::Rotation: return t->eulerAngles();
        case Property::LocalRotation: return t->localEulerAngles();
        case Property::Scale: return t->localScale();
    }
    return {};
}

void TransformTween::Startup() {
    start_ = Read();
    if (IsRelative()) {
        // A relative turn keeps its full size, so 360 spins once round, whereas an absolute 360
        // from 0 becomes 0.
        end_ = start_ + end_;
    } else if (property_ == Property::Rotation || property_ == Property::LocalRotation) {
        end_ = {NearestTurn(start_.x, end_.x), NearestTurn(start_.y, end_.y), NearestTurn(start_.z, end_.z)};
    }
    change_ = end_ - start_;
}

void TransformTween::Apply(float eased, int loop) {
    Transform* t = transform_.get();
    if (!t) return;
    // With a change of 10 and two counted loops, eased 0.5 gives start_ + 25.
    const Vector3 v = start_ + change_ * (eased + static_cast<float>(IncrementalLoops(loop)));
    switch (property_) {
        case Property::Position: t->SetPosition(v); break;
        case Property::LocalPosition: t->SetLocalPosition(v); break;
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ:
        case Property::LocalPositionX:
        case Property::LocalPositionY:
        case Property::LocalPositionZ: {
            const bool local = property_ >= Property::LocalPositionX;
            // The position is read afresh so that the other two axes keep whatever else has moved
            // them.
            Vector3 p = local ? t->localPosition() : t->position();
            p[Axis()] = v.x;
            if (local) {
                t->SetLocalPosition(p);
            } else {
                t->SetPosition(p);
            }
            break;
        }
        case Property::Rotation: t->SetRotation(Quaternion::Euler(v)); break;
        case Property::LocalRotation: t->SetLocalRotation(Quaternion::Euler(v)); break;
        case Property::Scale: t->SetLocalScale(v); break;
    }
}

}  // namespace eng
