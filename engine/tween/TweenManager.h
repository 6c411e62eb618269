#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace eng {

// Owns and advances every top-level tween, once per frame after Update and the
// routines (PostUpdate). It joins the player loop on first use.
class TweenManager : public Subsystem {
public:
    static TweenManager& Instance();

    void PostUpdate() override;
    void Shutdown() override { KillAll(); }

    // Advances every playing tween by one frame of scaled or unscaled time.
    void Update(float scaledDt, float unscaledDt);

    // Creates a tween owned by the manager; it starts playing on the next frame.
    template <class T, class... A>
    T* Create(A&&... args) {
        Join();
        T* t = new T(std::forward<A>(args)...);
        Add(t);
        return t;
    }

    // Calls fn on every live top-level tween (tweens created meanwhile are not visited).
    template <class F>
    void ForEach(F&& fn) {
        const size_t n = tweens_.size();
        for (size_t i = 0; i < n; ++i)
            if (Tween* t = tweens_[i]; t && !t->killed_) fn(t);
    }

    void KillAll();
    // Live top-level tweens (sequences count once).
    int TotalActive() const { return live_; }

private:
    friend class Tween;
    friend class Sequence;
    TweenManager() = default;

    void Join();
    void Add(Tween* t);
    // Takes a tween out of the list (killed, or moved into a sequence).
    void Remove(Tween* t);
    void Compact();

    std::vector<Tween*> tweens_;
    int live_ = 0;
    int updating_ = 0;
    bool holes_ = false;
};

}  // namespace eng
