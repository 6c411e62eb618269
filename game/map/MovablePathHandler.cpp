/*
 * Carries an object along a path with one linear tween per leg. MoveWithPath copies the path and
 * starts RunLeg; each completed tween calls RunLeg again while Moving is set, and Stop breaks that
 * chain. With rolling enabled, each leg also sets the heading and roll speed of a
 * RollingController.
 */
#include "game/map/MovablePathHandler.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "game/map/RollingController.h"

using eng::Vector3;

RollingController* MovablePathHandler::GetRollingController() {
    if (!_rollingController) _rollingController = GetComponent<RollingController>();
    return _rollingController.get();
}

eng::Tween* MovablePathHandler::moveTween() const { return moveTween_.get(); }

// Does not end a leg already in progress, so call Stop first when one may be running.
void MovablePathHandler::MoveWithPath(const MovablePath& path, std::function<void()> onEndPath,
                                      std::function<void()> onEndNode) {
    if (RollEnabled && !GetRollingController()) _rollingController = gameObject()->AddComponent<RollingController>();
    OnEndPath = std::move(onEndPath);
    OnEndNode = std::move(onEndNode);
    Moving = true;
    clone_ = path.Clone();
    RunLeg();
}

void MovablePathHandler::RunLeg() {
    // With three nodes the end is index 2, or index 0 when running backwards. OnEndPath fires here
    // on a looping path too, each time an end is reached, before the next leg starts.
    if (clone_.EndPath()) {
        if (OnEndPath) OnEndPath();
        if (!clone_.Loop) return;  // stays at its end; Moving stays set
    }
    if (clone_.Empty()) {
        eng::Debug::LogError("MovablePathHandler on '" + name() + "': the path has no nodes");
        return;
    }
    const Vector3 target = clone_.NextNode() + Vector3{0.0f, OffsetY, 0.0f};
    const Vector3 from = transform()->position();
    // Dividing by speed keeps the pace equal on all legs: 3 units at speed 6 take 0.5 seconds.
    const float duration = (target - from).magnitude() / speed;
    const eng::Ref<MovablePathHandler> self(this);
    moveTween_ = eng::Tweens::MoveLinear(transform(), target, duration)
                     ->SetEase(eng::Ease::Linear)
                     ->OnComplete([self] {
                         MovablePathHandler* h = self.get();
                         if (!h) return;
                         // Cleared before the callback, so a Stop made inside it finds no finished
                         // tween to kill.
                         h->moveTween_ = nullptr;
                         if (h->OnEndNode) h->OnEndNode();
                         // The callback may have destroyed this handler or called Stop, so both
                         // are tested again.
                         if (self && h->Moving) h->RunLeg();
                     });
    if (RollEnabled)
        if (RollingController* rc = GetRollingController()) {
            rc->SetEnabled(true);
            rc->Inversing = clone_.Inversing;
            // 720 degrees per unit travelled, which is two turns; speed 6 gives 4320 degrees per
            // second.
            rc->rollSpeed = speed * 720.0f;
            const Vector3 d = (target - from).normalized();
            // Moving along +x gives atan2(1, 0) = 90 degrees, so the heading is 180 forwards and 0
            // when inversing.
            rc->desiredRot = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg + (clone_.Inversing ? -90.0f : 90.0f);
        }
}

void MovablePathHandler::Stop() {
    Moving = false;
    if (RollingController* rc = GetRollingController()) rc->SetEnabled(false);
    if (eng::Tween* t = moveTween_.get()) t->Kill();
    moveTween_ = nullptr;
}

// This tween is not kept in moveTween_, so Stop does not end it.
void MovablePathHandler::MoveTo(const Vector3& position, std::function<void()> cb) {
    const float duration = (position - transform()->position()).magnitude() / speed;
    eng::Tweens::MoveLinear(transform(), position, duration)->SetEase(eng::Ease::Linear)->OnComplete([cb] {
        if (cb) cb();
    });
}

void MovablePathHandler::OnDestroy() {
    if (eng::Tween* t = moveTween_.get()) t->Kill();
}

void MovablePathHandler::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("speed", speed);
    f("RollEnabled", RollEnabled);
    f("OffsetY", OffsetY);
}
