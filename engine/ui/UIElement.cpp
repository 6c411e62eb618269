/*
 * Animates an element between its shown look and a hidden one derived from it. Capture records the
 * shown look once; Show and Hide choose the two ends and Play runs a single tween that blends them
 * through Apply. Each new request kills the running tween first, and FinishHide restores the shown
 * look before deactivating the object.
 */
#include "engine/ui/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

CanvasGroup* UIElement::Group(bool create) {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (!g && create) g = gameObject()->AddComponent<CanvasGroup>();
    return g;
}

// Runs once only, so a look from the middle of an animation never replaces the shown one.
void UIElement::Capture() {
    if (captured_) return;
    captured_ = true;
    if (CanvasGroup* g = Group(false)) shown_.alpha = g->alpha;
    shown_.scale = transform()->localScale();
    if (RectTransform* rt = rectTransform()) shown_.position = rt->anchoredPosition();
}

UIElement::Look UIElement::Current() const {
    Look l = shown_;
    if (auto* g = GetComponent<CanvasGroup>()) l.alpha = g->alpha;
    l.scale = transform()->localScale();
    if (RectTransform* rt = rectTransform()) l.position = rt->anchoredPosition();
    return l;
}

UIElement::Look UIElement::Hidden(const UIAnimation& a) const {
    Look l = shown_;
    if (a.fade) l.alpha = 0.0f;
    if (a.scale) l.scale = shown_.scale * a.fromScale;
    if (a.slide) {
        // Far enough along the edge to be out of the parent's rectangle.
        Vector2 parentSize{0, 0}, own{0, 0};
        if (RectTransform* rt = rectTransform()) {
            own = rt->rect().size();
            if (auto* p = dynamic_cast<RectTransform*>(rt->parent())) parentSize = p->rect().size();
        }
        // Half the parent plus the whole element: a parent 800 wide and an element 200 wide move
        // it by 600.
        const float dx = parentSize.x * 0.5f + own.x, dy = parentSize.y * 0.5f + own.y;
        switch (a.edge) {
            case SlideEdge::Left: l.position.x -= dx; break;
            case SlideEdge::Right: l.position.x += dx; break;
            case SlideEdge::Top: l.position.y += dy; break;
            case SlideEdge::Bottom: l.position.y -= dy; break;
        }
    }
    return l;
}

// Writes only the parts the animation uses. Without createGroup, alpha is skipped when there is no
// CanvasGroup.
void UIElement::Apply(const Look& l, const UIAnimation& a, bool createGroup) {
    if (a.fade)
        if (CanvasGroup* g = Group(createGroup)) g->SetAlpha(l.alpha);
    if (a.scale) transform()->SetLocalScale(l.scale);
    if (a.slide)
        if (RectTransform* rt = rectTransform()) rt->SetAnchoredPosition(l.position);
}

bool UIElement::isAnimating() const {
    Tween* t = tween_.get();
    return t && t->IsActive();
}

void UIElement::KillTween() {
    if (Tween* t = tween_.get()) t->Kill();
    tween_ = nullptr;
}

void UIElement::Awake() {
    Capture();
    // If Awake runs from within Show's activation, showRequested_ stops startHidden from
    // deactivating the object again.
    if (startHidden && !showRequested_) {
        showing_ = false;
        gameObject()->SetActive(false);
    }
}

void UIElement::OnDestroy() { KillTween(); }

void UIElement::Show() {
    showRequested_ = true;
    KillTween();
    // Both flags are read before they change below, as they decide where the animation starts.
    const bool wasActive = gameObject()->activeInHierarchy();
    const bool wasShowing = showing_;
    showing_ = true;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    Capture();
    const UIAnimation& a = showAnimation;
    if (!a.animated() || !gameObject()->activeInHierarchy()) {
        // All three flags are set so that parts changed by a different hide animation are restored
        // too.
        Apply(shown_, UIAnimation{true, true, true}, false);
        onShowComplete.Invoke();
        return;
    }
    // From where a running hide left it, or from the hidden end of the show.
    const Look from = wasActive && !wasShowing ? Current() : Hidden(a);
    Play(a, from, shown_, false);
}

void UIElement::Hide(bool instant) {
    showRequested_ = false;
    KillTween();
    showing_ = false;
    const UIAnimation& a = hideAnimation;
    if (instant || !a.animated() || !gameObject()->activeInHierarchy()) {
        FinishHide();
        return;
    }
    // Starting from the current look lets a hide interrupt a show without a jump.
    Play(a, Current(), Hidden(a), true);
}

void UIElement::Play(const UIAnimation& a, Look from, Look to, bool hiding) {
    // Applied at once, so the starting look also holds during the delay. The lambda copies the
    // settings, so later edits to them do not affect a running animation.
    Apply(from, a);
    Tween* t = Tweens::Float(0.0f, 1.0f, a.duration, [this, a, from, to](float k) {
        Look l;
        l.alpha = from.alpha + (to.alpha - from.alpha) * k;
        l.scale = from.scale + (to.scale - from.scale) * k;
        l.position = from.position + (to.position - from.position) * k;
        Apply(l, a);
    });
    t->SetEase(a.ease)->SetDelay(a.delay)->SetUpdate(useUnscaledTime)->SetTarget(this);
    t->OnComplete([this, hiding] {
        // Cleared before the callbacks, so a handler that calls Show or Hide keeps the tween it
        // starts.
        tween_ = nullptr;
        if (hiding) {
            FinishHide();
        } else {
            onShowComplete.Invoke();
        }
    });
    tween_ = t;
}

void UIElement::FinishHide() {
    // The shown look comes back, so activating the object by other means shows it whole.
    Apply(shown_, UIAnimation{true, true, true}, false);
    // Deactivation comes before the callback, which also runs if the object was already inactive.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    onHideComplete.Invoke();
}

void UIElement::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("startHidden", startHidden);
    f("useUnscaledTime", useUnscaledTime);
    f("showAnimation", showAnimation);
    f("hideAnimation", hideAnimation);
}

}  // namespace eng
