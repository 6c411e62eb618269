#pragma once
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

// A timeline of tweens and callbacks played as one tween. Tweens placed in a sequence
// leave the manager and are driven by it (their own delay shifts them on the timeline;
// endless loops count as one). Place everything before the sequence starts.
class Sequence : public Tween {
public:
    // At the current end of the timeline.
    Sequence* Append(Tween* t);
    // At the same time as the last appended tween.
    Sequence* Join(Tween* t);
    // At `at` seconds from the start of the timeline.
    Sequence* Insert(float at, Tween* t);
    // Empty time at the end.
    Sequence* AppendInterval(float seconds);
    Sequence* AppendCallback(std::function<void()> cb);
    Sequence* InsertCallback(float at, std::function<void()> cb);

    // Tweens still held (killed ones leave).
    int ChildCount() const;

protected:
    friend class TweenManager;
    Sequence();
    ~Sequence() override;

    void Startup() override;
    void Apply(float eased, int loop) override;
    void Rewound() override;

private:
    friend class Tween;
    struct Entry {
        Tween* tween = nullptr;
        Callback callback;
        float start = 0.0f;
        float delay = 0.0f;   // the tween's own delay
        float length = 0.0f;  // its loops, delay excluded
        bool fired = false;   // callback entries: already run this loop
    };

    bool Accept(Tween* t, const char* what) const;
    void Place(Tween* t, float at);
    void Forget(Tween* child);
    // Shows the timeline at p (forward runs callbacks when the sequence does).
    void RenderTo(float p, bool callbacks);
    void RewindChildren();

    std::vector<Entry> entries_;
    float lastAppendStart_ = 0.0f;
    float position_ = 0.0f;
    int lastLoop_ = 0;
};

}  // namespace eng
