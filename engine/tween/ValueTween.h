#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace eng {

// Tweens a value read and written through two functions (a float, vector or colour).
// The getter runs once, when the tween starts; the setter on every update.
template <class V>
class ValueTween : public Tween {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    const V& StartValue() const { return start_; }
    const V& EndValue() const { return end_; }

protected:
    friend class TweenManager;

    ValueTween(Getter get, Setter set, V end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}
    ValueTween(V from, V to, float duration, Setter set)
        : Tween(duration), set_(std::move(set)), start_(from), end_(to) {}

    void Startup() override {
        if (get_) start_ = get_();
        if (IsRelative()) end_ = start_ + end_;
        change_ = end_ - start_;
    }
    void Apply(float eased, int loop) override {
        if (set_) set_(start_ + change_ * (eased + static_cast<float>(IncrementalLoops(loop))));
    }

private:
    Getter get_;
    Setter set_;
    V start_{};
    V end_{};
    V change_{};
};

}  // namespace eng
