/*
 * Slides a border between its shown and hidden points, keeping one tween at a time. A new slide
 * starts from wherever the border stands, so a reset during hiding turns it round midway.
 */
#include "game/map/BorderController.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void BorderController::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("duration", duration);
    f("startPoint", startPoint);
    f("endPoint", endPoint);
}

void BorderController::DoHide() { SlideTo(endPoint); }

void BorderController::DoShow() { SlideTo(startPoint); }

void BorderController::SlideTo(const eng::Vector3& target) {
    // A slide still running would fight the new one over the position.
    if (auto* running = _slide.get()) running->Kill();
    _slide = eng::Tweens::Move(transform(), target, duration)->SetTarget(this);
}
