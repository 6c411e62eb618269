#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace eng {
class Tween;
}

// A border that slides away once a run is won and back when the map resets.
class BorderController : public eng::Behaviour {
public:
    float duration = 1.0f;
    eng::Vector3 startPoint;  // shown, world space
    eng::Vector3 endPoint;    // hidden, world space

    void DoHide();
    void DoShow();

    void Reflect(eng::Fields& f) override;

private:
    void SlideTo(const eng::Vector3& target);
    eng::Ref<eng::Tween> _slide;
};
