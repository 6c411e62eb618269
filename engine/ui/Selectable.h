#pragma once
#include "engine/core/Fields.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class Graphic;
class Tween;

enum class Transition { None, ColorTint, Scale };
template <>
struct EnumNames<Transition> {
    static constexpr const char* names[] = {"None", "ColorTint", "Scale"};
};

// Tints for each state of a selectable (multiplied into the target graphic's colour).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    void Reflect(Fields& f) {
        f("normalColor", normalColor);
        f("highlightedColor", highlightedColor);
        f("pressedColor", pressedColor);
        f("disabledColor", disabledColor);
        f("colorMultiplier", colorMultiplier);
        f("fadeDuration", fadeDuration);
    }
};

// Something the pointer can press: shows normal, highlighted, pressed and disabled looks by
// tinting its target graphic or by scaling it. Not interactable (itself or through a
// CanvasGroup above) means the disabled look and no presses.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    float pressedScale = 0.9f;
    float scaleDuration = 0.1f;
    // Fired when SetInteractable changes the value, so a layout can restyle the button to match.
    PersistentEvent onInteractable;
    PersistentEvent onNotInteractable;

    void SetInteractable(bool value);
    bool IsInteractable() const;
    State currentState() const { return state_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(Fields& f) override;

protected:
    void Refresh(bool instant);

private:
    Transform* ScaleTarget() const;
    State Evaluate() const;

    State state_ = State::Normal;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool lastInteractable_ = true;
    bool applied_ = false;
    Vector3 baseScale_{1, 1, 1};
    Ref<Tween> scaleTween_;
};

}  // namespace eng
