#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class RectTransform;

// The on-screen stick. Its object is the touch area (give it a graphic, transparent if need be):
// a touch going down inside it brings the background there (floating), the handle follows the
// finger clamped to the background's radius, and Horizontal()/Vertical() read in [-1, 1]. The
// values also go to Input's virtual axes, so game code reads one path for keys, pad and stick.
class Joystick : public UIBehaviour, public IPointerDownHandler, public IInitializePotentialDragHandler, public IDragHandler, public IPointerUpHandler {
public:
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    bool floating = true;
    bool hideWhenReleased = true;
    bool writeInputAxes = true;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool isHeld() const { return pointerId_ != kNone; }
    // Switches the stick on or off; off lets go at once and ignores touches.
    void SetActive(bool on);
    bool isActive() const { return active_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    static constexpr int kNone = -1000;
    void Follow(Vector2 screen);
    void Release();
    void Publish();

    Vector2 input_;
    bool active_ = true;
    int pointerId_ = kNone;
};

}  // namespace eng
