/*
 * Creates tweens through the manager, which lists them at once, and controls listed ones by id or
 * target. The factories choose a tween type and its arguments, then return the pointer so that
 * setters can be chained before the first tick. The controls share Each, which filters the
 * manager's live list; a tween that has moved into a sequence is no longer in that list and is not
 * reached.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace eng {

namespace {

using Property = TransformTween::Property;

// The transform's own checks and start values are left to TransformTween; the end is passed as
// given.
Tween* TransformOf(Transform* t, Property p, Vector3 end, float duration) {
    return TweenManager::Instance().Create<TransformTween>(t, p, end, duration);
}

// Runs fn on each top-level tween that matches and counts them.
template <class Match, class Fn>
int Each(Match match, Fn fn) {
    // A match is counted before fn runs, so a tween that fn kills still counts. If fn's callbacks
    // kill a later match, ForEach skips that one and it is not counted.
    int count = 0;
    TweenManager::Instance().ForEach([&](Tween* t) {
        if (!match(t)) return;
        ++count;
        fn(t);
    });
    return count;
}

// The matcher refers to the caller's string instead of copying it, so it must not outlive the call
// it is built for.
auto ById(const std::string& id) {
    return [&id](const Tween* t) { return t->Id() == id; };
}

}  // namespace

// `end` is stored untouched until Startup reads the getter, which is why SetRelative still works
// after creation: a start of 2 and an end of 3 then finish at 5 instead of 3.
Tween* Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return TweenManager::Instance().Create<ValueTween<float>>(std::move(get), std::move(set), end, duration);
}
Tween* Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return TweenManager::Instance().Create<ValueTween<Vector2>>(std::move(get), std::move(set), end, duration);
}
Tween* Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return TweenManager::Instance().Create<ValueTween<Vector3>>(std::move(get), std::move(set), end, duration);
}
Tween* Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return TweenManager::Instance().Create<ValueTween<Color>>(std::move(get), std::move(set), end, duration);
}
// No getter is passed, so Startup keeps `from` as the start value.
Tween* Tweens::Float(float from, float to, float duration, std::function<void(float)> set) {
    return TweenManager::Instance().Create<ValueTween<float>>(from, to, duration, std::move(set));
}

Tween* Tweens::Move(Transform* t, Vector3 end, float d) { return TransformOf(t, Property::Position, end, d); }
Tween* Tweens::MoveLocal(Transform* t, Vector3 end, float d) { return TransformOf(t, Property::LocalPosition, end, d); }
// Single-axis moves pass their end in the x component whatever the axis, so MoveY to 3 passes {3,
// 0, 0} and the property alone tells which axis is meant.
Tween* Tweens::MoveX(Transform* t, float end, float d) { return TransformOf(t, Property::PositionX, {end, 0, 0}, d); }
Tween* Tweens::MoveY(Transform* t, float end, float d) { return TransformOf(t, Property::PositionY, {end, 0, 0}, d); }
Tween* Tweens::MoveZ(Transform* t, float end, float d) { return TransformOf(t, Property::PositionZ, {end, 0, 0}, d); }
Tween* Tweens::MoveLocalX(Transform* t, float end, float d) {
    return TransformOf(t, Property::LocalPositionX, {end, 0, 0}, d);
}
Tween* Tweens::MoveLocalY(Transform* t, float end, float d) {
    return TransformOf(t, Property::LocalPositionY, {end, 0, 0}, d);
}
Tween* Tweens::MoveLocalZ(Transform* t, float end, float d) {
    return TransformOf(t, Property::LocalPositionZ, {end, 0, 0}, d);
}
// The explicit ease replaces Tween::defaultEase, so changing the default does not affect this
// move.
Tween* Tweens::MoveLinear(Transform* t, Vector3 end, float d) { return Move(t, end, d)->SetEase(Ease::Linear); }
Tween* Tweens::Rotate(Transform* t, Vector3 e, float d) { return TransformOf(t, Property::Rotation, e, d); }
Tween* Tweens::RotateLocal(Transform* t, Vector3 e, float d) { return TransformOf(t, Property::LocalRotation, e, d); }
Tween* Tweens::Scale(Transform* t, Vector3 end, float d) { return TransformOf(t, Property::Scale, end, d); }
Tween* Tweens::Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }

// The last argument selects the space of the points: false for world, true for local.
PathTween* Tweens::Path(Transform* t, std::vector<Vector3> points, float d, PathType type, bool closed) {
    return TweenManager::Instance().Create<PathTween>(t, std::move(points), d, type, closed, false);
}
PathTween* Tweens::LocalPath(Transform* t, std::vector<Vector3> points, float d, PathType type, bool closed) {
    return TweenManager::Instance().Create<PathTween>(t, std::move(points), d, type, closed, true);
}

// The wait is the duration of a base Tween, whose Apply does nothing, so reaching the end is the
// only effect and completion calls cb.
Tween* Tweens::Delay(float seconds, std::function<void()> cb) {
    Tween* t = TweenManager::Instance().Create<Tween>(seconds);
    return t->OnComplete(std::move(cb));
}

Sequence* Tweens::NewSequence() { return TweenManager::Instance().Create<Sequence>(); }

int Tweens::Kill(const std::string& id, bool complete) {
    return Each(ById(id), [complete](Tween* t) { t->Kill(complete); });
}
int Tweens::Kill(const Object* target, bool complete) {
    // HasTarget rejects null as well; returning here just saves the walk.
    if (!target) return 0;
    return Each([target](const Tween* t) { return t->HasTarget(target); }, [complete](Tween* t) { t->Kill(complete); });
}
// Completed tweens are reachable too if SetAutoKill(false) kept them in the list.
int Tweens::Restart(const std::string& id) {
    return Each(ById(id), [](Tween* t) { t->Restart(); });
}
int Tweens::Restart(const Object* target, const std::string& id) {
    if (!target) return 0;
    return Each([&](const Tween* t) { return t->HasTarget(target) && t->Id() == id; }, [](Tween* t) { t->Restart(); });
}
int Tweens::Play(const std::string& id) {
    return Each(ById(id), [](Tween* t) { t->Play(); });
}
int Tweens::Pause(const std::string& id) {
    return Each(ById(id), [](Tween* t) { t->Pause(); });
}
int Tweens::Complete(const std::string& id) {
    return Each(ById(id), [](Tween* t) { t->Complete(); });
}
// A completed tween that was kept alive does not count here, but a paused one does, since it has
// not completed.
bool Tweens::IsTweening(const std::string& id) {
    return Each([&id](const Tween* t) { return t->Id() == id && !t->IsComplete(); }, [](Tween*) {}) > 0;
}
bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    return Each([target](const Tween* t) { return t->HasTarget(target) && !t->IsComplete(); }, [](Tween*) {}) > 0;
}
int Tweens::KillAll() {
    // Read before the kill, because each removal lowers the live count. Tweens that callbacks
    // create during KillAll are neither killed nor counted.
    const int n = TweenManager::Instance().TotalActive();
    TweenManager::Instance().KillAll();
    return n;
}
int Tweens::TotalActive() { return TweenManager::Instance().TotalActive(); }

}  // namespace eng
