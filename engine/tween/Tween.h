#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo, Incremental };

template <>
struct EnumNames<LoopType> {
    static constexpr const char* names[] = {"Restart", "Yoyo", "Incremental"};
};

class Sequence;
class TweenManager;

// A running animation of some value over time. Tweens are created through Tweens::…,
// owned by the tween manager and start playing on the next frame. Hold one as
// eng::Ref<Tween>: the handle reads empty once the tween is killed (a tween killed from
// one of its own callbacks goes when that callback returns; IsActive() is false at once).
//
// Callbacks of one update run in this order: OnStart (first update after the delay),
// OnUpdate, OnStepComplete (once per finished loop), OnComplete, OnKill. A tween whose
// target is destroyed dies quietly, without any callback.
class Tween : public Object {
public:
    using Callback = std::function<void()>;

    Tween* SetEase(Ease ease);
    // Seconds to wait before the first loop; only before the tween has started.
    Tween* SetDelay(float seconds);
    // Number of plays in total (1 = once, -1 = forever).
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween* SetId(std::string id);
    // The object the tween animates: the tween dies with it, and Tweens::Kill(target) finds it.
    Tween* SetTarget(Object* target);
    // True: run on unscaled time, so a time scale of 0 does not stop it.
    Tween* SetUpdate(bool ignoreTimeScale);
    // End values are offsets from the start values.
    Tween* SetRelative(bool relative = true);
    // False keeps the tween after it completes, so it can be restarted (default true).
    Tween* SetAutoKill(bool autoKill);
    Tween* OnStart(Callback cb);
    Tween* OnUpdate(Callback cb);
    Tween* OnStepComplete(Callback cb);
    Tween* OnComplete(Callback cb);
    Tween* OnKill(Callback cb);

    void Play();
    void Pause();
    // Back to the start values (captured when it first started), delay included, and playing.
    void Restart();
    // Jumps to the end and completes; no effect on a tween that loops forever.
    void Complete();
    // Stops the tween where it stands (or at its end with complete = true) and removes it.
    void Kill(bool complete = false);
    // Moves to `seconds` of the timeline (loops included, delay excluded).
    void Goto(float seconds);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsStarted() const { return started_; }
    // Seconds played (all loops, or the current loop only), delay excluded.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    Ease GetEase() const { return ease_; }
    float Delay() const { return delay_; }
    const std::string& Id() const { return id_; }
    Object* Target() const { return target_.get(); }
    bool HasTarget(const Object* target) const { return target && target_.get() == target; }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    bool IsRelative() const { return relative_; }
    // True for a tween that belongs to a sequence (the sequence drives it).
    bool IsNested() const { return parent_ != nullptr; }

    // The ease new tweens get (sequences always start linear).
    static inline Ease defaultEase = Ease::OutQuad;

protected:
    explicit Tween(float duration);
    ~Tween() override;

    // Captures the start values; called once, on the first update after the delay.
    virtual void Startup() {}
    // Shows the value at the eased progress of loop number `loop`.
    virtual void Apply(float /*eased*/, int /*loop*/) {}
    // False once something the tween writes to is gone.
    virtual bool TargetAlive() const { return !target_.raw() || target_.get(); }
    // Called when the tween goes back to its start (Restart, or a sequence loop).
    virtual void Rewound() {}
    // Object::Destroy on a tween kills it.
    void DestroyNow() override;

    // Loops to add for incremental loops.
    int IncrementalLoops(int loop) const { return loopType_ == LoopType::Incremental ? loop : 0; }
    // True while Apply runs as part of a forward update (callbacks allowed).
    bool firing() const { return firing_; }
    // Runs a user callback with the tween held alive; false if the tween was killed by it.
    bool Fire(const Callback& cb);
    // True when the tween's target is `o` (set or not, alive or not).
    bool TargetIs(const Object* o) const { return target_.raw() == o; }
    // Keeps a callback alive until the current call stack has left the tween.
    void Replace(Callback& slot, Callback cb);
    float duration_ = 0.0f;

private:
    friend class TweenManager;
    friend class Sequence;

    struct Hold;
    // One frame of a top-level tween.
    void Tick(float dt);
    // Shows the timeline at `elapsed`; callbacks only when `forward`.
    void Render(double elapsed, bool forward);
    void EnsureStarted(bool callbacks);
    void RewindInternal();
    // Removes the tween from its owner; frees it once no call is inside it.
    void KillInternal(bool fireOnKill);
    void Release();
    double FullDuration() const;

    // Per-frame state first, so one update touches few cache lines.
    double elapsed_ = 0.0;
    int64_t createdFrame_ = 0;
    Ref<Object> target_;
    Sequence* parent_ = nullptr;
    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    int loops_ = 1;
    int completedLoops_ = 0;
    int busy_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool ignoreTimeScale_ = false;
    bool relative_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool firing_ = false;
    Callback onUpdate_, onStepComplete_, onComplete_, onStart_, onKill_;
    size_t slot_ = 0;  // index in the manager's list
    std::vector<Callback> retired_;
    std::string id_;
};

}  // namespace eng

// The factory and the controls by id and target come with every tween header.
#include "engine/tween/Tweens.h"
