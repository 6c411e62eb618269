#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PathType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class PathTween;
class Sequence;

// Creating and controlling tweens. Every tween starts playing on the next frame with
// Tween::defaultEase; transform tweens target their transform (and die with it).
//   Tweens::Move(t, {0, 2, 0}, 0.5f)->SetEase(Ease::OutBack)->OnComplete([this] { Land(); });
class Tweens {
public:
    // A value read once at the start through `get` and written through `set` every update.
    // Give it SetTarget(owner) when the functions reach into an object that can die.
    static Tween* To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween* To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween* To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween* To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // A value between two fixed numbers.
    static Tween* Float(float from, float to, float duration, std::function<void(float)> set);

    static Tween* Move(Transform* t, Vector3 end, float duration);
    static Tween* MoveLocal(Transform* t, Vector3 end, float duration);
    static Tween* MoveX(Transform* t, float end, float duration);
    static Tween* MoveY(Transform* t, float end, float duration);
    static Tween* MoveZ(Transform* t, float end, float duration);
    static Tween* MoveLocalX(Transform* t, float end, float duration);
    static Tween* MoveLocalY(Transform* t, float end, float duration);
    static Tween* MoveLocalZ(Transform* t, float end, float duration);
    // The leg mover: a plain linear world move, stopped with Kill.
    static Tween* MoveLinear(Transform* t, Vector3 end, float duration);
    // Euler degrees; each axis goes to the end angle, or a whole turn either side of it,
    // whichever is closest to where it starts.
    static Tween* Rotate(Transform* t, Vector3 eulerEnd, float duration);
    static Tween* RotateLocal(Transform* t, Vector3 eulerEnd, float duration);
    // Local scale.
    static Tween* Scale(Transform* t, Vector3 end, float duration);
    static Tween* Scale(Transform* t, float end, float duration);

    // World positions from where the transform stands through `points`.
    static PathTween* Path(Transform* t, std::vector<Vector3> points, float duration,
                           PathType type = PathType::CatmullRom, bool closed = false);
    // The same in local positions.
    static PathTween* LocalPath(Transform* t, std::vector<Vector3> points, float duration,
                                PathType type = PathType::CatmullRom, bool closed = false);

    // Calls `cb` after `seconds` (scaled time unless SetUpdate(true)).
    static Tween* Delay(float seconds, std::function<void()> cb);
    static Sequence* NewSequence();

    // Controls by id or target act on top-level tweens and return how many they touched.
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int Restart(const std::string& id);
    // Tweens of `target` that carry `id`.
    static int Restart(const Object* target, const std::string& id);
    static int Play(const std::string& id);
    static int Pause(const std::string& id);
    static int Complete(const std::string& id);
    // True while a live tween with this id (or target) has not completed.
    static bool IsTweening(const std::string& id);
    static bool IsTweening(const Object* target);
    static int KillAll();
    static int TotalActive();
};

}  // namespace eng
