/*
 * Switches a rectangle between two stored placements. Awake records the authored one as portrait,
 * and Apply, called on enabling and in each LateUpdate, writes a placement only when the
 * orientation differs from applied_.
 */
#include "framework/widgets/OrientationLayout.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

RectPlacement RectPlacement::Of(const eng::RectTransform& rt) {
    return {rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.anchoredPosition(), rt.sizeDelta(), rt.localScale()};
}

void RectPlacement::ApplyTo(eng::RectTransform& rt) const {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(anchoredPosition);
    rt.SetLocalScale(localScale);
}

// A square window counts as portrait: 800 by 800 gives false.
bool OrientationLayout::IsLandscape() { return eng::Screen::width > eng::Screen::height; }

void OrientationLayout::Awake() {
    auto* rt = dynamic_cast<eng::RectTransform*>(transform());
    if (!rt) {
        eng::Debug::LogError("OrientationLayout - '" + gameObject()->name() + "' has no rectangle transform");
        return;
    }
    portrait_ = RectPlacement::Of(*rt);
    recorded_ = true;
}

void OrientationLayout::Apply(bool force) {
    // Until Awake has recorded the rectangle, portrait_ holds only default values, which must not
    // replace the authored placement.
    if (!recorded_) return;
    const int now = IsLandscape() ? 1 : 0;
    // applied_ starts at -1, which matches neither orientation, so the first call writes even in
    // portrait.
    if (!force && now == applied_) return;
    applied_ = now;
    if (auto* rt = dynamic_cast<eng::RectTransform*>(transform())) (now ? landscape : portrait_).ApplyTo(*rt);
}

void OrientationLayout::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("landscape", landscape);
}
