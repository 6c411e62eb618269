#pragma once
#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class CanvasGroup;
class Tween;

enum class SlideEdge { Left, Right, Top, Bottom };
template <>
struct EnumNames<SlideEdge> {
    static constexpr const char* names[] = {"Left", "Right", "Top", "Bottom"};
};

// One show or hide animation; fade, scale and slide combine.
struct UIAnimation {
    bool fade = false;
    bool scale = false;
    bool slide = false;
    SlideEdge edge = SlideEdge::Bottom;
    float fromScale = 0.0f;  // the hidden end of a scale animation
    float duration = 0.25f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    bool animated() const { return (fade || scale || slide) && duration > 0.0f; }
    void Reflect(Fields& f) {
        f("fade", fade);
        f("scale", scale);
        f("slide", slide);
        f("edge", edge);
        f("fromScale", fromScale);
        f("duration", duration);
        f("delay", delay);
        f("ease", ease);
    }
};

// Shows and hides a piece of UI with an animation. Hidden means inactive: Show() activates the
// object and plays showAnimation; Hide() plays hideAnimation and then deactivates it. With
// startHidden the object starts inactive. Completion callbacks run once the animation ends.
class UIElement : public UIBehaviour {
public:
    bool startHidden = false;
    bool useUnscaledTime = true;
    UIAnimation showAnimation;
    UIAnimation hideAnimation;
    Action<> onShowComplete;
    Action<> onHideComplete;

    void Show();
    void Hide(bool instant = false);
    // True from Show() until Hide().
    bool isShowing() const { return showing_; }
    bool isAnimating() const;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(Fields& f) override;

private:
    struct Look {
        float alpha = 1.0f;
        Vector3 scale{1, 1, 1};
        Vector2 position;
    };
    void Capture();
    Look Current() const;
    Look Hidden(const UIAnimation& a) const;
    void Apply(const Look& l, const UIAnimation& a, bool createGroup = true);
    void Play(const UIAnimation& a, Look from, Look to, bool hiding);
    void FinishHide();
    CanvasGroup* Group(bool create);
    void KillTween();

    bool showing_ = true;
    bool captured_ = false;
    bool showRequested_ = false;
    Look shown_;
    Ref<Tween> tween_;
};

}  // namespace eng
