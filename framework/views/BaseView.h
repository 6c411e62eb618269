#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class UIElement;
}

// Base of every view and dialog: a named screen shown with a parameter array that it
// reads by position. The UI element on the same object plays the show and hide animations.
class BaseView : public eng::Behaviour {
public:
    // Registration name ("InGame"); it hides Component::name(), use gameObject()->name() for the object's.
    std::string name;
    bool showOnLoad = false;
    bool showAlways = false;

    // The UI element of this object, looked up on first use.
    eng::UIElement* UIElement();

    virtual void OnWillShow(const eng::MethodArgs& params) = 0;
    virtual void OnWillHide() = 0;
    // Activates the object, runs OnWillShow, then the animated show.
    virtual void Show(const eng::MethodArgs& params);
    void Hide() { Hide(false); }
    // Runs OnWillHide, then hides the element instantly or animated.
    void Hide(bool instantHide);
    // The element shows at once when its object is activated instead of waiting hidden.
    void SetStartHidden(bool hidden);
    // What the back key (Escape, the gamepad's B) presses on this screen: its shown, interactable
    // button whose click closes it or goes back, or null when it has none.
    eng::Button* BackButton() const;
    // Whether it is on screen (shown and not hiding).
    bool IsShown() const;
    // Grows with every show, so the dialog shown last is the one on top.
    uint64_t shownOrder() const { return shownOrder_; }

    // Whether the object is laid out by a rectangle transform.
    bool HasRectTransform() const;
    // Fills the parent's rectangle (both offsets zero).
    void StretchToParent();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    eng::Ref<eng::UIElement> uiElement_;
    uint64_t shownOrder_ = 0;
};
