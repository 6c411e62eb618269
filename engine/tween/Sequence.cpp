/*
 * Plays tweens and callbacks on a shared timeline as one tween. The placing calls add entries and
 * stretch duration_ until the sequence starts, and Startup then sorts the entries. On an update
 * Apply turns eased progress into a time p, and RenderTo brings the children there, taking its
 * direction from how p compares with position_. The sequence owns its children: the destructor
 * disposes of them, and a child killed earlier leaves through Forget.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"

namespace eng {

Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

Sequence::~Sequence() {
    for (Entry& e : entries_) {
        Tween* t = e.tween;
        if (!t) continue;
        // With parent_ cleared and killed_ set, a child that is still inside a call deletes itself
        // when its last Hold ends.
        t->parent_ = nullptr;
        t->killed_ = true;
        if (t->busy_ == 0) delete t;
    }
}

bool Sequence::Accept(Tween* t, const char* what) const {
    std::string problem;
    if (!t || !t->IsActive()) {
        problem = "the tween is empty or killed";
    } else if (IsStarted()) {
        problem = "the sequence has already started";
    } else if (t->IsNested()) {
        problem = "the tween already belongs to a sequence";
    } else if (t->IsStarted()) {
        problem = "the tween has already started";
    } else {
        for (const Tween* s = this; s; s = s->parent_)
            if (s == t) problem = "a sequence cannot contain itself";
    }
    if (problem.empty()) return true;
    Debug::LogError(std::string("Sequence.") + what + ": " + problem);
    return false;
}

void Sequence::Place(Tween* t, float at) {
    TweenManager::Instance().Remove(t);
    t->parent_ = this;
    // An endless child would make duration_ infinite, so this must come before Duration(true).
    if (t->loops_ < 0) t->loops_ = 1;
    Entry e;
    e.tween = t;
    e.start = std::max(0.0f, at);
    e.delay = t->delay_;
    e.length = t->Duration(true);
    entries_.push_back(std::move(e));
    // A 1 s tween with 2 loops and a 0.5 s delay, placed at 2, ends at 2 + 0.5 + 2 = 4.5.
    duration_ = std::max(duration_, entries_.back().start + entries_.back().delay + entries_.back().length);
}

Sequence* Sequence::Append(Tween* t) {
    if (!Accept(t, "Append")) return this;
    // Saved before Place moves the end, so that Join lines up with this tween's start.
    lastAppendStart_ = duration_;
    Place(t, duration_);
    return this;
}

Sequence* Sequence::Join(Tween* t) {
    if (!Accept(t, "Join")) return this;
    Place(t, lastAppendStart_);
    return this;
}

Sequence* Sequence::Insert(float at, Tween* t) {
    if (!Accept(t, "Insert")) return this;
    Place(t, at);
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    if (!IsStarted() && seconds > 0.0f) duration_ += seconds;
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> cb) { return InsertCallback(duration_, std::move(cb)); }

Sequence* Sequence::InsertCallback(float at, std::function<void()> cb) {
    if (IsStarted() || !cb) return this;
    Entry e;
    e.callback = std::move(cb);
    e.start = std::max(0.0f, at);
    entries_.push_back(std::move(e));
    duration_ = std::max(duration_, entries_.back().start);
    return this;
}

int Sequence::ChildCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.tween; }));
}

void Sequence::Forget(Tween* child) {
    // The emptied entry stays in the list, so a RenderTo loop already in progress keeps valid
    // indices.
    for (Entry& e : entries_)
        if (e.tween == child) e.tween = nullptr;
}

void Sequence::Startup() {
    // Stable, so entries that share a start play in the order they were placed.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.start < b.start; });
    position_ = 0.0f;
    lastLoop_ = 0;
}

void Sequence::Rewound() {
    position_ = 0.0f;
    lastLoop_ = 0;
    for (Entry& e : entries_) e.fired = false;
}

void Sequence::RewindChildren() {
    // Runs in reverse so that, where children drive the same value, the earliest one writes last
    // and its start value remains.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->IsStarted()) it->tween->RewindInternal();
    }
    position_ = 0.0f;
}

void Sequence::RenderTo(float p, bool callbacks) {
    const bool forward = p >= position_;
    const size_t n = entries_.size();
    for (size_t k = 0; k < n && IsActive(); ++k) {
        Entry& e = entries_[forward ? k : n - 1 - k];
        if (!e.tween) {
            if (!e.callback) continue;
            if (forward && !e.fired && e.start <= p) {
                // Marked even with callbacks off, so a skipped callback doesn't run late.
                e.fired = true;
                if (callbacks && !Fire(e.callback)) return;
            } else if (!forward && p < e.start) {
                e.fired = false;
            }
            continue;
        }
        Tween* t = e.tween;
        if (!t->TargetAlive()) {
            // This can delete t, so it must not be touched afterwards.
            t->KillInternal(false);
            continue;
        }
        // For start 2, delay 0.5 and length 1, p = 3 gives 0.5, while p = 5 is capped at 1.
        const float local = std::min(p - e.start - e.delay, e.length);
        if (forward) {
            // Parts not reached yet, or already where they should be, are left alone.
            if (local < 0.0f || (t->IsStarted() && local <= t->elapsed_)) continue;
            t->Render(local, callbacks);
        } else {
            const float back = std::max(local, 0.0f);
            if (!t->IsStarted() || t->elapsed_ <= back) continue;
            t->Render(back, false);
        }
    }
    position_ = p;
}

void Sequence::Apply(float eased, int loop) {
    const float p = eased * duration_;
    const bool yoyo = GetLoopType() == LoopType::Yoyo;
    if (loop != lastLoop_) {
        if (loop > lastLoop_) {
            // Finish the loop that ended, then start the next from its beginning (or turn round).
            const bool prevForward = !yoyo || (lastLoop_ & 1) == 0;
            // With a linear 2 s timeline, a step from 1.9 to 2.3 first shows 2.0, then rewinds and
            // shows 0.3; under Yoyo it turns back to 1.7 instead.
            RenderTo(prevForward ? duration_ : 0.0f, firing() && prevForward);
            if (!IsActive()) return;
            if (!yoyo) RewindChildren();
        } else {
            RewindChildren();
        }
        lastLoop_ = loop;
    }
    RenderTo(p, firing());
}

}  // namespace eng
