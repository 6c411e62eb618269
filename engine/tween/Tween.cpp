/*
 * Runs the shared life of a tween: delay, loops, easing, callbacks and death. Tick, Complete, Goto
 * and rewinding lead to Render, which starts the tween on first use, turns elapsed time into a
 * loop and a progress, and hands the eased value to Apply before firing the update callbacks. A
 * callback may kill the tween, so Hold counts the calls in progress in busy_, and Release deletes
 * a killed tween when the count returns to zero. A nested tween ignores the playback controls, as
 * its sequence calls Render directly.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace eng {

// Keeps a tween alive while one of its calls is on the stack.
struct Tween::Hold {
    explicit Hold(Tween* t) : t(t) { ++t->busy_; }
    ~Hold() { t->Release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Tween* t;
};

Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f), ease_(defaultEase) {
    createdFrame_ = Time::frameCount;
}

Tween::~Tween() = default;

Tween* Tween::SetEase(Ease ease) {
    ease_ = ease;
    return this;
}

Tween* Tween::SetDelay(float seconds) {
    if (!started_) delay_ = seconds > 0.0f ? seconds : 0.0f;
    return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
    // Negative counts all become -1, meaning endless, and 0 becomes 1.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return this;
}

Tween* Tween::SetId(std::string id) {
    id_ = std::move(id);
    return this;
}

Tween* Tween::SetTarget(Object* target) {
    target_ = target;
    return this;
}

Tween* Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return this;
}

Tween* Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
    return this;
}

Tween* Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return this;
}

void Tween::Replace(Callback& slot, Callback cb) {
    // The old callback may be the one running right now: keep it until the call returns.
    if (busy_ > 0 && slot) retired_.push_back(std::move(slot));
    slot = std::move(cb);
}

Tween* Tween::OnStart(Callback cb) {
    Replace(onStart_, std::move(cb));
    return this;
}
Tween* Tween::OnUpdate(Callback cb) {
    Replace(onUpdate_, std::move(cb));
    return this;
}
Tween* Tween::OnStepComplete(Callback cb) {
    Replace(onStepComplete_, std::move(cb));
    return this;
}
Tween* Tween::OnComplete(Callback cb) {
    Replace(onComplete_, std::move(cb));
    return this;
}
Tween* Tween::OnKill(Callback cb) {
    Replace(onKill_, std::move(cb));
    return this;
}

// False means the tween is killed and the caller must stop; an empty callback still gives that
// answer.
bool Tween::Fire(const Callback& cb) {
    if (!cb || killed_) return !killed_;
    Hold hold(this);
    cb();
    return !killed_;
}

double Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration_) * loops_;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(elapsed_);
    // After 3 loops of 2 s the subtraction below would give 6 - 6 = 0, so a finished tween reports
    // a whole loop instead.
    if (complete_) return duration_;
    return static_cast<float>(elapsed_ - static_cast<double>(duration_) * completedLoops_);
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? static_cast<float>(FullDuration()) : duration_;
}

void Tween::EnsureStarted(bool callbacks) {
    if (started_) return;
    // Set before Startup and OnStart run, so that neither can start the tween a second time.
    started_ = true;
    Startup();
    if (callbacks) Fire(onStart_);
}

void Tween::Render(double elapsed, bool forward) {
    Hold hold(this);
    EnsureStarted(forward);
    if (killed_) return;

    const bool infinite = loops_ < 0;
    const double full = FullDuration();
    if (elapsed < 0.0) elapsed = 0.0;
    const bool finished = !infinite && elapsed >= full;
    int loop = 0;
    int done = 0;
    double u = 0.0;
    if (finished) {
        // The end counts as progress 1 of the last loop; the division below would make it 0 of a
        // loop too many.
        elapsed = full;
        loop = loops_ - 1;
        done = loops_;
        u = 1.0;
    } else if (duration_ <= 0.0f) {
        // Endless zero-length loops: one loop per forward update.
        done = completedLoops_ + (forward && elapsed > elapsed_ ? 1 : 0);
        loop = done;
        u = 1.0;
    } else {
        // With 2 s loops, 2.5 s gives q = 1.25: one loop done and u = 0.25.
        const double q = elapsed / duration_;
        // Usually still in the same loop: skip the floor.
        done = completedLoops_;
        if (q < done || q >= done + 1.0) done = static_cast<int>(std::floor(q));
        loop = done;
        u = q - done;
    }

    const int before = completedLoops_;
    const bool wasComplete = complete_;
    completedLoops_ = done;
    elapsed_ = elapsed;
    complete_ = finished;

    float shaped = static_cast<float>(u);
    // Reversed before easing, so the way back retraces the same curve: 0.25 becomes 0.75.
    if (loopType_ == LoopType::Yoyo && (loop & 1)) shaped = 1.0f - shaped;
    firing_ = forward;
    Apply(EaseValue(ease_, shaped), loop);
    firing_ = false;
    if (killed_ || !forward) return;

    if (!Fire(onUpdate_)) return;
    // Fires once per loop finished since the last render, so a long frame that ends several loops
    // reports them all.
    for (int i = before; i < completedLoops_; ++i)
        if (!Fire(onStepComplete_)) return;
    if (finished && !wasComplete) Fire(onComplete_);
}

void Tween::Tick(float dt) {
    if (killed_ || !playing_ || complete_) return;
    if (!TargetAlive()) {
        // This may delete the tween, so nothing but the return may follow.
        KillInternal(false);
        return;
    }
    if (dt <= 0.0f) return;
    Hold hold(this);
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time left over after the delay counts as play time: 0.4 + 0.3 against a delay of 0.5
        // leaves 0.2.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    Render(elapsed_ + dt, true);
    if (!killed_ && complete_) {
        playing_ = false;
        if (autoKill_) KillInternal(true);
    }
}

void Tween::Play() {
    if (killed_ || parent_) return;
    playing_ = true;
}

void Tween::Pause() {
    if (killed_ || parent_) return;
    playing_ = false;
}

void Tween::RewindInternal() {
    if (started_) Render(0.0, false);
    // Rendering 0 marks a finite zero-length tween complete, since its end is 0 as well; these
    // resets undo that.
    elapsed_ = 0.0;
    completedLoops_ = 0;
    complete_ = false;
    Rewound();
}

void Tween::Restart() {
    if (killed_ || parent_) return;
    Hold hold(this);
    if (!TargetAlive()) {
        KillInternal(false);
        return;
    }
    RewindInternal();
    delayElapsed_ = 0.0f;
    playing_ = true;
}

void Tween::Complete() {
    if (killed_ || parent_ || loops_ < 0) return;
    Hold hold(this);
    if (!TargetAlive()) {
        KillInternal(false);
        return;
    }
    delayElapsed_ = delay_;
    if (!complete_) Render(FullDuration(), true);
    if (!killed_ && complete_) {
        playing_ = false;
        if (autoKill_) KillInternal(true);
    }
}

void Tween::Goto(float seconds) {
    if (killed_ || parent_) return;
    Hold hold(this);
    if (!TargetAlive()) {
        KillInternal(false);
        return;
    }
    delayElapsed_ = delay_;
    const double to = seconds > 0.0f ? seconds : 0.0;
    // Going forward fires the callbacks passed on the way; going back is silent.
    Render(to, to >= elapsed_);
    if (!killed_ && complete_) {
        playing_ = false;
        if (autoKill_) KillInternal(true);
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    Hold hold(this);
    if (complete && !parent_) Complete();
    // Complete may already have killed the tween through auto-kill. OnKill is withheld when the
    // target is gone.
    if (!killed_) KillInternal(TargetAlive());
}

void Tween::DestroyNow() { Kill(false); }

void Tween::KillInternal(bool fireOnKill) {
    if (killed_) return;
    Hold hold(this);
    if (fireOnKill && onKill_) {
        // Run OnKill while still listed, then mark; a Kill from inside it is ignored.
        Callback cb = std::move(onKill_);
        killed_ = true;
        cb();
    }
    killed_ = true;
    if (parent_) {
        parent_->Forget(this);
        // Clearing the parent lets Release delete the tween once the last Hold ends.
        parent_ = nullptr;
    } else {
        TweenManager::Instance().Remove(this);
    }
}

void Tween::Release() {
    if (--busy_ > 0) return;
    retired_.clear();
    // Must stay last, as no member may be touched after it. This is why methods that read state
    // after a call take their own Hold first.
    if (killed_ && !parent_) delete this;
}

}  // namespace eng
