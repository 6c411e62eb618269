/*
 * Holds the list of running tweens and ticks them once per frame. Removing a tween only blanks its
 * slot; Compact closes the gaps once no walk over the list is under way, so callbacks may kill
 * tweens during an update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/GlobalState.h"

namespace eng {

TweenManager& TweenManager::Instance() {
    // Never destroyed: tweens may still be listed while the process winds down.
    static TweenManager* manager = [] {
        GlobalState::Enrol("Tweens", [] { Instance().KillAll(); }, GlobalState::Tweens);
        return new TweenManager();
    }();
    return *manager;
}

void TweenManager::Join() {
    const auto& subs = PlayerLoop::Subsystems();
    if (std::find(subs.begin(), subs.end(), this) == subs.end()) PlayerLoop::AddSubsystem(this);
}

void TweenManager::PostUpdate() { Update(Time::deltaTime, Time::unscaledDeltaTime); }

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // A counter rather than a flag: KillAll called from a tween's callback brings it to 2 and back
    // to 1, so compaction still waits for this loop.
    ++updating_;
    const int64_t frame = Time::frameCount;
    // Tweens created during this update are appended and wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i];
        if (!t || t->createdFrame_ == frame) continue;
        t->Tick(t->ignoreTimeScale_ ? unscaledDt : scaledDt);
    }
    --updating_;
    Compact();
}

void TweenManager::Add(Tween* t) {
    t->slot_ = tweens_.size();
    tweens_.push_back(t);
    ++live_;
}

void TweenManager::Remove(Tween* t) {
    // Makes a second removal harmless; live_ would otherwise drop twice.
    if (t->slot_ >= tweens_.size() || tweens_[t->slot_] != t) return;
    tweens_[t->slot_] = nullptr;
    holes_ = true;
    --live_;
}

void TweenManager::Compact() {
    if (!holes_ || updating_ > 0) return;
    size_t w = 0;
    for (Tween* t : tweens_) {
        if (!t) continue;
        // Slots must follow the move, or Remove would miss the tween: [A, null, B] becomes [A, B]
        // and B's slot goes from 2 to 1.
        t->slot_ = w;
        tweens_[w++] = t;
    }
    tweens_.resize(w);
    holes_ = false;
}

void TweenManager::KillAll() {
    ++updating_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i)
        if (Tween* t = tweens_[i]) t->Kill(false);
    --updating_;
    Compact();
}

}  // namespace eng
