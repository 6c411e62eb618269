/*
 * Builds one local move, rotate or scale tween from authored fields and keeps it for replay. Start
 * creates it unless DORestart has already done so; later restarts reuse the same tween. The static
 * Restart reaches the matching animations on an object by id.
 */
#include "game/map/TweenAnimation.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void TweenAnimation::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("id", id);
    f("kind", kind);
    f("useFrom", useFrom);
    f("from", from);
    f("to", to);
    f("relative", relative);
    f("duration", duration);
    f("delay", delay);
    f("ease", ease);
    f("loops", loops);
    f("loopType", loopType);
    f("autoPlay", autoPlay);
}

void TweenAnimation::Start() {
    if (!_tween) Create();
}

void TweenAnimation::OnDestroy() {
    if (auto* t = _tween.get()) t->Kill();
}

void TweenAnimation::Create() {
    eng::Transform* t = transform();
    // The original value is taken only once, before the transform is changed, so a later Create
    // would not start from an already animated value.
    if (!_originTaken) {
        _origin = kind == Kind::Move ? t->localPosition()
                  : kind == Kind::Rotate ? t->localEulerAngles()
                                         : t->localScale();
        _originTaken = true;
    }
    const eng::Vector3 start = useFrom ? from : _origin;
    // With a start of (0, 1, 0) and `to` of (0, 2, 0), a relative tween ends at (0, 3, 0), an
    // absolute one at (0, 2, 0).
    const eng::Vector3 end = relative ? start + to : to;
    eng::Tween* made = nullptr;
    switch (kind) {
        case Kind::Move:
            // The tween is given only its end, so the transform is put at the start first. This
            // happens even when autoPlay is off.
            t->SetLocalPosition(start);
            made = eng::Tweens::MoveLocal(t, end, duration);
            break;
        case Kind::Rotate:
            t->SetLocalEulerAngles(start);
            made = eng::Tweens::RotateLocal(t, end, duration);
            break;
        case Kind::Scale:
            t->SetLocalScale(start);
            made = eng::Tweens::Scale(t, end, duration);
            break;
    }
    // Without SetAutoKill(false) the tween would not survive its completion and could not be
    // restarted.
    made->SetEase(ease)->SetDelay(delay)->SetLoops(loops, loopType)->SetAutoKill(false)->SetId(id)->SetTarget(this);
    _tween = made;
    if (!autoPlay) made->Pause();
}

void TweenAnimation::DORestart() {
    if (!_tween) {
        Create();
        // Create leaves the tween paused when autoPlay is off, so an explicit restart has to play
        // it.
        if (auto* tw = _tween.get()) tw->Play();
        return;
    }
    _tween->Restart();
}

// Returns how many animations were restarted: 0 for a null object or an id that matches none.
int TweenAnimation::Restart(eng::GameObject* go, const std::string& tweenId) {
    if (!go) return 0;
    int n = 0;
    for (auto* a : go->GetComponents<TweenAnimation>())
        if (a->id == tweenId) {
            a->DORestart();
            ++n;
        }
    return n;
}
