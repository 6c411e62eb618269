#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class RectTransform;
}

// Where a rectangle sits under its parent: anchors, pivot, position, size and scale.
struct RectPlacement {
    eng::Vector2 anchorMin{0.5f, 0.5f};
    eng::Vector2 anchorMax{0.5f, 0.5f};
    eng::Vector2 pivot{0.5f, 0.5f};
    eng::Vector2 anchoredPosition;
    eng::Vector2 sizeDelta{100.0f, 100.0f};
    eng::Vector3 localScale{1.0f, 1.0f, 1.0f};

    static RectPlacement Of(const eng::RectTransform& rt);
    void ApplyTo(eng::RectTransform& rt) const;
    void Reflect(eng::Fields& f) {
        f("anchorMin", anchorMin);
        f("anchorMax", anchorMax);
        f("pivot", pivot);
        f("anchoredPosition", anchoredPosition);
        f("sizeDelta", sizeDelta);
        f("localScale", localScale);
    }
};

// Gives a rectangle a second placement for windows wider than tall. The authored placement is
// the portrait one; it is recorded on creation and put back when the window turns portrait.
// The placement is switched only when the orientation changes, so animations that move the
// rectangle are left alone in between.
class OrientationLayout : public eng::Behaviour {
public:
    RectPlacement landscape;

    static bool IsLandscape();

    void Awake() override;
    void OnEnable() override { Apply(false); }
    void LateUpdate() override { Apply(false); }
    void Reflect(eng::Fields& f) override;

    // Puts the placement of the current orientation on the rectangle (`force`: even if unchanged).
    void Apply(bool force);

private:
    RectPlacement portrait_;
    bool recorded_ = false;
    int applied_ = -1;  // 0 portrait, 1 landscape, -1 not yet
};
