#pragma once
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace eng {

// An on/off switch: a click flips isOn, shows or hides `graphic` (the check mark) and calls
// onValueChanged with the new value.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Action<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void Reflect(Fields& f) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace eng
